#pragma once

#include <string_view>
#include <vector>

#include "boardmode/config/game_config.h"
#include "boardmode/flow/case_contents.h"

namespace Brevano {

/// In the order of `BoosterFlags` and of the buttons.
enum Booster { kX2Case, kHighestCases, kShuffleCase, kBoosterCount };

/// As the player and analytics know it.
std::string_view BoosterName(Booster booster);

/// The places in `cases` of the `count` with the most balls. Of equal ones green comes first, then the earlier.
std::vector<int> FullestCases(const CaseContents& cases, int count);

/// New contents for each case of `board`: a few rich green ones, as many from the pools, and the rest as they were.
/// Their `Index` means nothing. Throws when there is no pool.
CaseContents GetShuffledValisData(const GameConfigSO& config, CaseContents board,
                                  const std::vector<ChooseValiPool>& pools);

}  // namespace Brevano
