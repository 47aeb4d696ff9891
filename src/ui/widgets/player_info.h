#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/observer_provider.h"
#include "definitions/typed_ids.h"
#include "engine/render/text.h"
#include "engine/widgets/button.h"

namespace kivra {

class BaseUserData;
class Feature;
struct UnlockConditionDetail;

/// Shows whether a feature is open to the player. Its own node must not be inside `uiNode`, or it misses the unlock.
class UIFeatureInfo : public Component {
 public:
  FeatureId featureId;
  Ref<Node> uiNode;
  bool hideOnLocked = true;
  /// Optional; shown while the feature is locked.
  Ref<Node> lockNode;
  /// Optional; gets the feature's description.
  Ref<Text> lockDescriptionText;
  /// Interactable once it is unlocked.
  std::vector<Ref<Button>> buttons;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnFeatureUpdated(BaseUserData& profile);

 private:
  std::shared_ptr<Feature> feature;
};

/// The player's public id, kept current.
class UIProfileID : public Component {
 public:
  Ref<Text> profileId;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnProfileUpdated(BaseUserData& profile);
};

/// The text of one of the player's attributes, kept current on either label or both.
class UIUserAttribute : public Component, public IObserver {
 public:
  UserAttributeId attribute = kNoId;
  Ref<Text> target;
  Ref<Text> tmTarget;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnEnable() override;
  void OnDisable() override;
};

/// The name of an unlock condition between two texts, which may be "TXT_" keys.
class UIUnlockInfo : public Component {
 public:
  Ref<Text> target;
  std::string prefix;
  std::string suffix;

  void SetUnlockId(int unlockConditionId);

 private:
  std::shared_ptr<UnlockConditionDetail> unlockCondition;
};

}  // namespace kivra
