/*
 * Draws one milestone from the player's group and the content's step, and sends clicks on its two
 * reward nodes to UserProgress. SetData and Claim both lead to UpdateUI, which reads the stat and
 * the claim state afresh, so the cell stores nothing about progress itself.
 */
#include "features/progress/ui_stat_progress.h"

#include "engine/widgets/localized_text.h"
#include "features/progress/user_progress.h"
#include "playerdata/user_data.h"

namespace kivra {

void UIStatProgress::OnFirstFrame() {
  if (reward) reward->onClaimClicked.Connect(this, [this] { Claim(/*premium=*/false); });
  if (premiumReward) premiumReward->onClaimClicked.Connect(this, [this] { Claim(/*premium=*/true); });
}

void UIStatProgress::SetData(std::shared_ptr<StatProgressGroup> track, std::shared_ptr<ProgressDetail> step) {
  group = std::move(track);
  detail = std::move(step);
  UpdateUI();
}

void UIStatProgress::UpdateUI() {
  if (!group || !detail || !group->Detail()) return;
  const StatProgressGroupDetail& track = *group->Detail();
  const int value = UserData::Stat(track.bufferedStatId != kNoId ? track.bufferedStatId : track.statId).AsInt();
  // An Active track measures the stat against requireValue, other types against statValue. With
  // requireValue 50 and statValue 3, a stat of 10 leaves the step locked on an Active track but
  // reaches it on another.
  const bool reached =
      track.type == StatProgressType::Active ? value >= detail->requireValue : value >= detail->statValue;
  const bool paid = group->PaidPremium();

  if (nameText) {
    if (const auto localized = nameText->node->Get<LocalizedText>()) {
      localized->SetTerm(detail->displayName);
    } else {
      nameText->SetText(detail->displayName);
    }
  }
  if (requireValueText) requireValueText->SetText(std::to_string(detail->requireValue));
  SetUnlockContents();

  if (reward) {
    const bool claimable = group->CanClaimReward(*detail, /*premium=*/false);
    reward->SetReward(detail->reward);
    reward->SetUnlocked(reached);
    reward->SetCanClaim(reached && claimable);
    // The claimed look is inferred: a reached step that is not claimable counts as claimed, and
    // the claimed list is not read here.
    reward->SetClaimed(reached && !claimable);
  }
  if (premiumReward) {
    const bool claimable = group->CanClaimReward(*detail, /*premium=*/true);
    premiumReward->SetReward(detail->premiumReward);
    premiumReward->SetUnlocked(paid && reached);
    premiumReward->SetCanClaim(reached && claimable);
    // Without the test of paid, a reached step that cannot be claimed because the premium side is
    // closed would look claimed.
    premiumReward->SetClaimed(paid && reached && !claimable);
  }
}

void UIStatProgress::SetUnlockContents() {
  if (unlockContents && detail) unlockContents->SetData(detail->UnlockContents());
}

void UIStatProgress::PlayShowAnimation() {
  for (const auto& animation : showAnimations) {
    if (animation) animation->Restart();
  }
}

void UIStatProgress::Claim(bool premium) {
  if (!group || !detail) return;
  UserProgress::Ins()->ClaimReward(group->Id(), detail, premium);
  UpdateUI();
}

}  // namespace kivra
