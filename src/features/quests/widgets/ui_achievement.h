#pragma once

#include <memory>
#include <vector>

#include "core/observer_provider.h"
#include "definitions/typed_ids.h"
#include "ui/rewards/reward.h"
#include "ui/widgets/progress.h"

namespace kivra {

class Achievement;

/// The row of one achievement. It refreshes when it is bound, enabled or notified, not when the stat changes.
/// Every part is optional.
class UIAchievement : public Component, public IObserver {
 public:
  Ref<Text> titleText;
  Ref<Text> descriptionText;
  /// Reads "Claimed" after the claim.
  Ref<Text> claimedText;
  Ref<Image> icon;
  Ref<UIProgress> progress;
  Ref<UIRewardDetail> rewardContainer;
  Ref<Button> claimButton;

  const std::shared_ptr<kivra::Achievement>& Achievement() const { return achievement; }
  void SetData(std::shared_ptr<kivra::Achievement> data);

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<kivra::Achievement> achievement;
};

/// Gives each achievement of a group a row, once, when it is created. It starts with one row from a template.
class UIAchievementGroup : public Component {
 public:
  AchievementGroupId groupId;
  std::vector<Ref<UIAchievement>> UIAchievements;

  /// Names the node after the group.
  void OnValidate();
  void OnCreate() override;
};

}  // namespace kivra
