#pragma once

#include <memory>

#include "definitions/rewards/point_reward.h"
#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/progress_bar.h"
#include "ui/list_binder.h"

namespace kivra {

class QuestGroup;

/// One milestone on a group's point bar. Every part is optional.
class UIQuestPointReward : public BaseUIData<std::shared_ptr<PointReward>> {
 public:
  Ref<Text> pointText;
  Ref<Node> lockNode;
  Ref<Node> canClaimNode;
  Ref<Node> claimedNode;
  /// Its first child is an image and its second a text. A `TweenPlayer` on it plays while the reward waits.
  Ref<Button> button;
  /// Hidden by a claim.
  Ref<Node> notifyObj;

  /// The button was clicked. Connect `ClaimReward`, or a confirmation that leads to it.
  Signal<> OnCheckClaimRewardHandle;
  /// For the point bar, which makes the claim.
  Callback<UIQuestPointReward&> onClaimed;
  Signal<> OnClaimRewardHandle;

  const std::shared_ptr<PointReward>& Reward() const { return reward; }
  void SetData(const std::shared_ptr<PointReward>& data) override;

  /// The group has the points.
  bool Unlocked() const { return unlocked; }
  void SetUnlocked(bool value);
  /// It has not been claimed.
  bool CanClaim() const { return canClaimed; }
  void SetCanClaim(bool value);

  void OnClick() { OnCheckClaimRewardHandle.Raise(); }
  void ClaimReward();

  void OnCreate() override;

 private:
  bool IsWaiting() const { return unlocked && canClaimed; }
  void ShowState();

  std::shared_ptr<PointReward> reward;
  bool unlocked = false;
  bool canClaimed = false;
};

/// A group's points, with its milestones along the bar.
class UIQuestPointProgress : public Component {
 public:
  // Optional
  Ref<Text> progressText;
  Ref<ProgressBar> progressor;
  /// As wide as the bar. It starts with one milestone.
  Ref<Node> rewardContainer;

  int MaxRequired() const { return maxRequired; }
  /// Ignores a group without milestones.
  void SetQuestGroup(const std::shared_ptr<QuestGroup>& questGroup);
  void SetValue(int point);
  /// Saves the claim together with what it pays. Does nothing for a milestone that is unreached or claimed.
  void DoClaimReward(UIQuestPointReward& row, int multiply);

 protected:
  virtual void OnRewardClicked(UIQuestPointReward& row) { DoClaimReward(row, 1); }

 private:
  void Place(UIQuestPointReward& row);

  UIListContainer<std::shared_ptr<PointReward>, UIQuestPointReward> listContainer;
  std::shared_ptr<QuestGroup> group;
  int maxRequired = 0;
};

}  // namespace kivra
