#pragma once

#include "engine/widgets/button.h"
#include "ui/rewards/reward.h"

namespace kivra {

/// One reward on a track of milestones, with its locked, claimable and claimed looks and its claim button.
/// Every part is optional; an empty `reward` or `claimButton` is the first one found under the node.
class UIBaseRewardNode : public Component {
 public:
  Ref<UIRewardDetail> reward;
  Ref<Node> claimNode;
  Ref<Node> lockedNode;
  Ref<Node> claimedNode;
  Ref<Button> claimButton;
  /// Raised by a click on `claimButton`.
  Signal<> onClaimClicked;

  /// `lockedNode` shows while locked.
  void SetUnlocked(bool unlocked);
  /// `claimNode` shows, and `claimButton` takes clicks, while claimable.
  void SetCanClaim(bool canClaim);
  void SetClaimed(bool claimed);
  void SetReward(std::shared_ptr<const RewardDetail> detail);

  void OnCreate() override;

 protected:
  virtual void OnClaimClicked();
};

/// A milestone of a stat progress track.
class UIProgressReward : public UIBaseRewardNode {};

}  // namespace kivra
