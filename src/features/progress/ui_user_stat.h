#pragma once

#include <string>

#include "core/observer_provider.h"
#include "definitions/properties/stat_value.h"
#include "definitions/typed_ids.h"
#include "engine/render/text.h"

namespace kivra {

/// One of the player's stats between two texts, which may be "TXT_" keys, kept current while enabled.
class UIUserStat : public Component, public IObserver {
 public:
  UserStatId stat = kNoId;
  std::string prefix;
  std::string suffix;
  /// That of its own node when left empty.
  Ref<Text> target;

  /// Shows another value until the stat next changes. Needs a `target`.
  void ShowValue(StatValue value);

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Only called with a `target`.
  virtual void UpdateText();
};

}  // namespace kivra
