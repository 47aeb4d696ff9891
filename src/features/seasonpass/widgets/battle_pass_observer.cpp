/*
 * Ties a badge to the season's document, pending while `UserArena` has a reward to claim.
 */
#include "features/seasonpass/widgets/battle_pass_observer.h"

#include "features/seasonpass/user_arena.h"

namespace kivra {

BaseUserData& BattlePassObserver::Document() const { return *UserArena::Ins(); }

bool BattlePassObserver::IsPending() const { return UserArena::Ins()->HaveRewardCanClaim(); }

}  // namespace kivra
