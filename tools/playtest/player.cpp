/*
 * Makes the player for a mode's name, and turns buttons and nodes into points to tap.
 */
#include "playtest/player.h"

#include "engine/widgets/button.h"
#include "playtest/board_player.h"
#include "playtest/rounds_player.h"

namespace playtest {

std::unique_ptr<Player> MakePlayer(std::string_view mode) {
  using enum Brevano::GameMode;
  // The whole name must match, case included: "VIP" gives a `BoardPlayer`, "iqVIP" a
  // `RoundsPlayer`.
  for (const auto board : {CLASSIC, PREMIUM, LUXURY, VIP}) {
    if (mode == EnumName(board)) return std::make_unique<BoardPlayer>(board);
  }
  for (const auto rounds : {GameDefine::Mode::iq85, GameDefine::Mode::iq115, GameDefine::Mode::iqVIP}) {
    if (mode == EnumName(rounds)) return std::make_unique<RoundsPlayer>(rounds);
  }
  return nullptr;
}

Tap TapOnButton(std::initializer_list<std::string_view> namesOrPaths) {
  for (const std::string_view name : namesOrPaths) {
    // Order is preference: a later name counts only when no earlier one is found.
    if (const Ref<Button> button = Driver().FindButton(name)) return TapOn(*button->node);
  }
  return std::nullopt;
}

Tap TapOn(const Node& node) { return Driver::CentreOf(node); }

}  // namespace playtest
