#pragma once

#include <string>

#include "engine/prelude.h"

namespace app {

/// Shows why the game could not start, in a window of its own, until the player quits: a player who starts the game
/// from the desktop sees no terminal. Nothing shows where no window can be opened.
void ShowStartFailure(const std::string& message);

/// The screen of `ShowStartFailure`: the message on a panel, and a button that quits.
void BuildStartFailureScene(Node& root, const std::string& message);

}  // namespace app
