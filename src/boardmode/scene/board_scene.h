#pragma once

#include "engine/prelude.h"

namespace Brevano {

/// Builds the board-and-case mode under `set`, which has its camera, and registers its templates and popups.
void BuildBoardScene(Node& set);

}  // namespace Brevano
