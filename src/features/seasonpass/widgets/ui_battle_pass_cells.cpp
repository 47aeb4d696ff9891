/*
 * Fills the rows of the season's list from the level each is handed and the current state of
 * `UserArena`. A level's row repaints when it gets its data and after a claim on either side,
 * which it passes on to `UserArena`; the final row instead follows notifications while it is
 * enabled. Both kinds share the show animations.
 */
#include "features/seasonpass/widgets/ui_battle_pass_cells.h"

#include "features/seasonpass/user_arena.h"
#include "features/seasonpass/widgets/ui_battle_pass_reward.h"
#include "store/widgets/optional_parts.h"

namespace kivra {

using namespace optional_parts;

void IBattlePassCell::PlayShowAnimation() {
  for (const auto& animation : showAnimations) {
    if (animation) animation->Restart();
  }
}

void IBattlePassCell::RewindShowAnimation() {
  for (const auto& animation : showAnimations) {
    if (animation) animation->Rewind();
  }
}

// A level

void UIBattlePassCell::OnCreate() {
  if (reward) reward->onClaimClicked.Connect(this, &UIBattlePassCell::OnClaimedReward);
  if (premiumReward) premiumReward->onClaimClicked.Connect(this, &UIBattlePassCell::OnClaimedPremiumReward);
}

void UIBattlePassCell::SetData(std::shared_ptr<const BattlePassLevel> shown) {
  level = std::move(shown);
  UpdateUI();
}

void UIBattlePassCell::UpdateUI() {
  if (!level) return;
  const UserArena& arena = *UserArena::Ins();
  const int number = level->level;
  SetText(levelText, std::to_string(number));
  const bool passed = number < arena.Level();
  Show(unlockNode, passed);
  // At season level 5, rows 1 to 4 are passed and row 4 alone carries this mark.
  Show(lastestUnlockNode, arena.Level() == number + 1);
  if (reward) UpdateNode(*reward, false, passed);
  if (premiumReward) UpdateNode(*premiumReward, true, passed && arena.PaidPremium());
}

void UIBattlePassCell::UpdateNode(UIBaseRewardNode& node, bool premium, bool unlocked) {
  UserArena& arena = *UserArena::Ins();
  const bool claimable = unlocked && arena.CanClaimReward(level->level, premium);
  node.SetReward(arena.GetReward(*level, premium));
  node.SetUnlocked(unlocked);
  node.SetCanClaim(claimable);
  // An unlocked reward that can't be claimed counts as taken; a locked one is neither claimable
  // nor claimed.
  node.SetClaimed(unlocked && !claimable);
}

void UIBattlePassCell::OnClaimedReward() {
  if (!level) return;
  UserArena::Ins()->ClaimReward(level->level, false);
  // The row observes nothing itself, so it reads the state back once the claim has been made.
  UpdateUI();
}

void UIBattlePassCell::OnClaimedPremiumReward() {
  if (!level) return;
  UserArena::Ins()->ClaimReward(level->level, true);
  UpdateUI();
}

// The final reward

void UIBattlePassFinalCell::OnEnable() { ObserveFinalReward(this); }

void UIBattlePassFinalCell::OnDisable() { StopObservingFinalReward(this); }

void UIBattlePassFinalCell::OnNotify(Object&, const Scopes&) {
  canClaimed = UserArena::Ins()->CanClaimFinalReward();
  Show(highlightNode, canClaimed);
}

// Sets the reward alone; the highlight and `canClaimed` change in `OnNotify`.
void UIBattlePassFinalCell::SetData(std::shared_ptr<const BattlePassLevel> shown) {
  level = std::move(shown);
  if (reward && level) reward->SetReward(level->reward);
}

}  // namespace kivra
