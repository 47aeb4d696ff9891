#include "features/seasonpass/widgets/ui_battle_pass_reward.h"

#include "features/seasonpass/user_arena.h"
#include "playerdata/user_data.h"
#include "store/widgets/optional_parts.h"

namespace kivra {

using namespace optional_parts;

void ObserveFinalReward(const ObserverRef& observer) {
  UserData::Ins()->Subscribe(observer, {"Battle Pass", std::to_string(ArenaAsset::Require().requireStatId)});
  // The stat's observers hear of a gain before the season has taken it in.
  UserArena::Ins()->Subscribe(observer);
}

void StopObservingFinalReward(const ObserverRef& observer) {
  // Nothing to leave once the documents have gone.
  if (const auto profile = UserData::Ins()) profile->Unsubscribe(observer);
  if (const auto arena = UserArena::Ins()) arena->Unsubscribe(observer);
}

void UIBattlePassFinalReward::OnEnable() { ObserveFinalReward(this); }

void UIBattlePassFinalReward::OnDisable() { StopObservingFinalReward(this); }

void UIBattlePassFinalReward::OnNotify(Object&, const Scopes&) {
  canClaimed = UserArena::Ins()->CanClaimFinalReward();
  Show(highlightNode, canClaimed);
}

void UIBattlePassFinalReward::OnClaimClicked() {
  UIBaseRewardNode::OnClaimClicked();
  UserArena::Ins()->ClaimFinalReward();
}

}  // namespace kivra
