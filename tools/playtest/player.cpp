#include "playtest/player.h"

#include "engine/widgets/button.h"

namespace playtest {

std::unique_ptr<Player> MakePlayer([[maybe_unused]] std::string_view mode) { return nullptr; }

Tap TapOnButton(std::initializer_list<std::string_view> namesOrPaths) {
  for (const std::string_view name : namesOrPaths) {
    if (const Ref<Button> button = Driver().FindButton(name)) return TapOn(*button->node);
  }
  return std::nullopt;
}

Tap TapOn(const Node& node) { return Driver::CentreOf(node); }

}  // namespace playtest
