/*
 * Lays a wheel's milestones out along its point bar and lets the player claim those that are open.
 * SetSpin builds the widgets and keeps the wheel, which SetValue and the click handler then ask
 * what can be claimed. A click travels from a widget's button through `onClaimed` to
 * OnRewardClicked.
 */
#include "features/gatcha/ui_spin_point_progress.h"

#include "core/extensions/list_ext.h"
#include "playerdata/local_data.h"
#include "playerdata/reward_consumer.h"

namespace kivra {

void UISpinPointReward::OnCreate() {
  button->onClick.Connect(this, [this] { onClaimed.Raise(*this); });
}

void UISpinPointReward::SetData(const std::shared_ptr<PointReward>& data) {
  reward = data;
  pointText->SetText(std::to_string(reward->point));
  if (rewardView) rewardView->SetData(reward->reward);
}

// A milestone that is reached but cannot be claimed is shown as claimed.
void UISpinPointReward::SetState(bool unlocked, bool canClaimed) {
  lockNode->SetActive(!unlocked);
  canClaimNode->SetActive(unlocked && canClaimed);
  claimedNode->SetActive(unlocked && !canClaimed);
  button->interactable = unlocked && canClaimed;
}

void UISpinPointProgress::SetSpin(std::shared_ptr<kivra::Spin> wheel) {
  const Records<PointReward>& rewards = wheel->Detail()->pointRewards;
  if (rewards.empty()) return;
  spin = std::move(wheel);
  maxRequired = ListExt::MaxBy(rewards, &PointReward::point)->point;
  progressor->SetRange(0, maxRequired);

  const Rect track = rewardContainer->LocalRect();
  milestones.SetList(rewardContainer, rewards, [&](UISpinPointReward& widget) {
    // With a highest milestone of 100, one at 25 has a share of 0.25; on a track that starts at
    // -300 and is 600 wide it lands at -150.
    const float share = InverseLerp(0, maxRequired, widget.Reward()->point);
    widget.node->SetLocalPosition({track.min.x + share * track.size.x, 0});
    widget.onClaimed.Connect(this, &UISpinPointProgress::OnRewardClicked);
  });
}

void UISpinPointProgress::SetValue(int points) {
  progressor->SetValue(points);
  for (const auto& widget : milestones.UIList()) {
    if (const auto& reward = widget->Reward()) widget->SetState(points >= reward->point, spin->CanClaim(reward->point));
  }
}

void UISpinPointProgress::OnRewardClicked(UISpinPointReward& widget) {
  const auto milestone = widget.Reward();
  if (!spin->CanClaim(milestone->point)) return;
  // The claim and its reward go into one save, so that neither is stored without the other.
  LocalData::SaveTogether([&] {
    spin->DoClaim(milestone->point);
    RewardConsumer::ConsumeReward(*milestone->reward);
  });
  widget.SetState(/*unlocked=*/true, /*canClaimed=*/false);
}

}  // namespace kivra
