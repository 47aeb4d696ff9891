#pragma once

#include <utility>
#include <vector>

#include "boardmode/config/game_config.h"

namespace Brevano {

/// Swaps that happen at the same moment. No case takes part in two of them.
struct SwapStep {
  /// Places in the board's list of cases, the main swap first.
  std::vector<std::pair<int, int>> pairs;
  /// Until the next step begins.
  float seconds = 0;
};

/// A round of swaps that grows faster and busier. A swap for which too few cases are left is skipped.
std::vector<SwapStep> DrawSwapRound(const GameConfigSO& config, int caseCount, int swapCaseCount);

}  // namespace Brevano
