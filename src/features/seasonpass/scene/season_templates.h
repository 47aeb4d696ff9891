#pragma once

#include "features/seasonpass/widgets/ui_battle_pass_button.h"
#include "features/seasonpass/widgets/ui_battle_pass_scroller.h"
#include "ui/kit/kit.h"

// The season pass in the shared look, laid out for a width of 1000.

namespace kit {

inline constexpr Vec2 kSeasonScreenSize{1000, 1340};

/// The season's number and clock, its level and bar, and the list of levels: "Claim" buttons on the rewards that
/// wait, and "ClaimFinal" on the final reward.
/// Its list is the `UIBattlePassScroller` named "List".
Node& AddSeasonPassScreen(Node& parent, Vec2 position);

/// A tile, 440 x 220, with the level and its bar, to which the require stat's gains fly from `source`. It lights up
/// and wears a badge while a reward waits; it is the caller's to connect (`Button` on its node).
kivra::UIBattlePassButton& AddBattlePassButton(Node& parent, Vec2 position, Node& source);

}  // namespace kit
