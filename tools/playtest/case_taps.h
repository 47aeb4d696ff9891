#pragma once

#include <string>

#include "playtest/player.h"

namespace playtest {

/// Plays the starting case and the case board, with a booster now and then. Nothing while neither of them shows.
Tap NextCaseTap(RandomGenerator& random);
/// Empty while neither of them shows.
std::string CaseScreenName();

}  // namespace playtest
