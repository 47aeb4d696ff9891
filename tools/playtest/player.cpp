#include "playtest/player.h"

#include "engine/widgets/button.h"
#include "playtest/board_player.h"

namespace playtest {

std::unique_ptr<Player> MakePlayer(std::string_view mode) {
  using enum Brevano::GameMode;
  for (const auto board : {CLASSIC, PREMIUM, LUXURY, VIP}) {
    if (mode == EnumName(board)) return std::make_unique<BoardPlayer>(board);
  }
  return nullptr;
}

Tap TapOnButton(std::initializer_list<std::string_view> namesOrPaths) {
  for (const std::string_view name : namesOrPaths) {
    if (const Ref<Button> button = Driver().FindButton(name)) return TapOn(*button->node);
  }
  return std::nullopt;
}

Tap TapOn(const Node& node) { return Driver::CentreOf(node); }

}  // namespace playtest
