#pragma once

#include <optional>
#include <string>

#include "playtest/player.h"

namespace playtest {

/// Something in front of the game that belongs to no mode.
struct Interruption {
  std::string screen;
  /// What gets past it; nothing while it has to be sat out.
  Tap tap;
};

/// An advertisement, which is watched to its end; a dialog of the shell, which is closed; or, for a player who
/// `wantsVip` and is none yet, the next step of that purchase.
std::optional<Interruption> FindInterruption(bool wantsVip);

}  // namespace playtest
