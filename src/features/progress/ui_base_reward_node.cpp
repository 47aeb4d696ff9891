/*
 * Finds missing parts at creation, then lets the owner switch the locked, claimable and claimed
 * looks independently; a click is only passed on as a signal, and nothing is claimed here.
 */
#include "features/progress/ui_base_reward_node.h"

#include "store/widgets/optional_parts.h"

namespace kivra {

using namespace optional_parts;

void UIBaseRewardNode::OnCreate() {
  if (!reward) reward = node->GetInChildren<UIRewardDetail>(Inactive::Include);
  // Inactive nodes are searched too, so a button under a claim node that starts hidden is still
  // found and connected.
  if (!claimButton) claimButton = node->GetInChildren<Button>(Inactive::Include);
  if (claimButton) claimButton->onClick.Connect(this, &UIBaseRewardNode::OnClaimClicked);
}

void UIBaseRewardNode::OnClaimClicked() { onClaimClicked.Raise(); }

void UIBaseRewardNode::SetUnlocked(bool unlocked) { Show(lockedNode, !unlocked); }

void UIBaseRewardNode::SetCanClaim(bool canClaim) {
  Show(claimNode, canClaim);
  SetInteractable(claimButton, canClaim);
}

void UIBaseRewardNode::SetClaimed(bool claimed) { Show(claimedNode, claimed); }

void UIBaseRewardNode::SetReward(std::shared_ptr<const RewardDetail> detail) {
  if (reward) reward->SetData(std::move(detail));
}

}  // namespace kivra
