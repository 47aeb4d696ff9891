/*
 * Tries the special draw when it is due, then the ordinary one, and returns the updated luck as a
 * copy.
 */
#include "boardmode/cases/rules/golden_case.h"

namespace Brevano {

GoldenDraw DrawGoldenCase(const GameConfigSO& config, GoldenLuck luck, int round, bool isSingleGreen) {
  const auto wins = [isSingleGreen](float chance) { return Random::Value() <= chance && isSingleGreen; };

  const bool isSpecialDue = round >= config.goldenCaseSpecialTriggerRound && luck.playCount >= luck.nextSpecialGolden;
  if (isSpecialDue && wins(config.goldenCaseSpecialTriggerRatio)) {
    // A special win leaves the ordinary ratio as it was.
    luck.nextSpecialGolden = luck.playCount + config.goldenCaseSpecialTriggerCooldown;
    return {true, luck};
  }
  if (wins(luck.goldenCaseRatio)) {
    luck.goldenCaseRatio = config.goldenCaseBaseRatio;
    return {true, luck};
  }
  // A miss carries over: a ratio of 0.1 with an increase of 0.05 makes the next draw use 0.15.
  luck.goldenCaseRatio += config.goldenCaseRatioIncrease;
  return {false, luck};
}

}  // namespace Brevano
