/*
 * Draws a group's points as a bar with its milestones placed along it, and claims them.
 * SetQuestGroup() must come before SetValue(), since it sets the maximum and binds the rows that
 * SetValue() then marks as unlocked or claimable. A confirmed claim runs from the milestone
 * through its callback to the bar, which passes it to the quests document.
 */
#include "features/quests/widgets/ui_quest_points.h"

#include "core/extensions/list_ext.h"
#include "engine/tween/animator.h"
#include "features/quests/user_quest.h"
#include "store/widgets/optional_parts.h"

namespace kivra {

using namespace optional_parts;

namespace {

constexpr float kFadeSeconds = 0.1f;
constexpr float kIdleAlpha = 0.5f;

template <class Part>
void FadeChild(const Node& parent, int index, float alpha) {
  // A missing child or one without the wanted part gives null, and the fade is skipped.
  const Ref<Graphic> graphic = index < parent.ChildCount() ? parent.Child(index).Get<Part>() : nullptr;
  if (graphic) Tween::Fade(graphic, alpha, kFadeSeconds);
}

}  // namespace

// A milestone

void UIQuestPointReward::OnCreate() {
  if (button) button->onClick.Connect(this, &UIQuestPointReward::OnClick);
}

void UIQuestPointReward::SetData(const std::shared_ptr<PointReward>& data) {
  reward = data;
  SetText(pointText, std::to_string(reward->point));
}

void UIQuestPointReward::SetUnlocked(bool value) {
  unlocked = value;
  ShowState();
}

void UIQuestPointReward::SetCanClaim(bool value) {
  canClaimed = value;
  ShowState();
  if (!button) return;
  // Full opacity is kept for a reward that can be taken now; a locked or claimed one is dimmed.
  const float alpha = IsWaiting() ? 1 : kIdleAlpha;
  FadeChild<Image>(*button->node, 0, alpha);
  FadeChild<Text>(*button->node, 1, alpha);
}

void UIQuestPointReward::ShowState() {
  Show(lockNode, !unlocked);
  Show(canClaimNode, IsWaiting());
  // A locked milestone shows the lock alone, even when it is not claimable, so it never looks
  // claimed.
  Show(claimedNode, unlocked && !canClaimed);
  SetInteractable(button, IsWaiting());

  const Ref<TweenPlayer> btnAnim = button ? button->node->Get<TweenPlayer>() : nullptr;
  if (!btnAnim) return;
  if (IsWaiting()) {
    btnAnim->Play();
  } else {
    btnAnim->Rewind();
  }
}

void UIQuestPointReward::ClaimReward() {
  onClaimed(*this);
  OnClaimRewardHandle.Raise();
  Show(notifyObj, false);
}

// The bar

void UIQuestPointProgress::SetQuestGroup(const std::shared_ptr<QuestGroup>& questGroup) {
  const Records<PointReward>& milestones = questGroup->Detail()->pointRewards;
  // The maximum below is dereferenced and needs at least one milestone. Returning here also keeps
  // the former group and rows.
  if (milestones.empty()) return;
  group = questGroup;
  maxRequired = ListExt::MaxBy(milestones, &PointReward::point)->point;
  if (progressor) progressor->SetRange(0, static_cast<float>(maxRequired));
  listContainer.SetList(rewardContainer, milestones, [this](UIQuestPointReward& row) { Place(row); });
}

void UIQuestPointProgress::Place(UIQuestPointReward& row) {
  // With a maximum of 200, a milestone at 50 has the share 0.25 and stands at 150 on a container
  // 600 wide. The highest one stands at the right end.
  const float share = maxRequired > 0 ? static_cast<float>(row.Reward()->point) / maxRequired : 0;
  row.node->SetAnchor(Anchor::kLeft).SetPosition({share * rewardContainer->Size().x, 0});
  row.onClaimed = {this, &UIQuestPointProgress::OnRewardClicked};
}

void UIQuestPointProgress::SetValue(int point) {
  SetText(progressText, Format("{0}/{1}", point, maxRequired));
  // An active bar moves to the value; one that is not active takes it at once, as nobody would see
  // the movement.
  if (progressor && progressor->node->IsActiveInHierarchy()) {
    progressor->SetValue(static_cast<float>(point));
  } else if (progressor) {
    progressor->SetValueInstantly(static_cast<float>(point));
  }

  for (const auto& row : ListExt::SubList(listContainer.UIList(), 0, ListExt::Count(listContainer.List()))) {
    // Unlocking comes first because SetCanClaim() alone sets the fade, and it depends on both
    // flags.
    row->SetUnlocked(point >= row->Reward()->point);
    // The group cannot be null here: SetQuestGroup() stores it before it binds any rows.
    row->SetCanClaim(group->CanClaim(row->Reward()->point));
  }
}

void UIQuestPointProgress::DoClaimReward(UIQuestPointReward& row, int multiply) {
  const auto milestone = row.Reward();
  // Asked of the group and not of the row's flags, so a repeated call after the claim does
  // nothing.
  if (!group || !group->AwaitsClaim(milestone->point)) return;
  UserQuest::Ins()->ClaimMilestone(*group, *milestone, multiply);
  // The row stays unlocked, so this turns it to its claimed look at once.
  row.SetCanClaim(false);
}

}  // namespace kivra
