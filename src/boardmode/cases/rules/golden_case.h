#pragma once

#include "boardmode/config/game_config.h"

namespace Brevano {

/// The player's stats that decide on a golden case.
struct GoldenLuck {
  float goldenCaseRatio = 0;
  int playCount = 0;
  /// The play count from which the next special golden case is due.
  int nextSpecialGolden = 0;
};

struct GoldenDraw {
  bool isGolden = false;
  GoldenLuck luckAfter;
};

/// Only a single green case can turn golden, but every other opening improves the chance too.
GoldenDraw DrawGoldenCase(const GameConfigSO& config, GoldenLuck luck, int round, bool isSingleGreen);

}  // namespace Brevano
