/*
 * Plans each step by drawing cases without replacement, while one list of extra-swap chances is
 * carried through the whole round, so that a miss in one step helps the next.
 */
#include "boardmode/cases/rules/swap_plan.h"

#include <numeric>

namespace Brevano {
namespace {

constexpr float kSettleSeconds = 0.1f;

int TakeAny(std::vector<int>& unused) {
  const auto drawn = unused.begin() + Random::Range(0, static_cast<int>(unused.size()));
  const int place = *drawn;
  unused.erase(drawn);
  return place;
}

void AddPair(SwapStep& step, std::vector<int>& unused) {
  // A step may thus end up with no pairs at all, yet it still takes its time in the round.
  if (unused.size() < 2) return;
  const int first = TakeAny(unused);
  step.pairs.emplace_back(first, TakeAny(unused));
}

/// Each extra swap has its own chance, which grows while it fails. The first to fail ends the step.
SwapStep DrawStep(const GameConfigSO& config, int caseCount, std::vector<float>& extraChances) {
  std::vector<int> unused(caseCount);
  std::iota(unused.begin(), unused.end(), 0);

  SwapStep step;
  AddPair(step, unused);
  for (float& chance : extraChances) {
    if (chance < Random::Value()) {
      chance += config.additionalSwapCasePercentIncrease;
      // The later chances keep their values, since they were not tried in this step.
      break;
    }
    AddPair(step, unused);
    chance = config.additionalSwapCasePercent;
  }
  return step;
}

}  // namespace

std::vector<SwapStep> DrawSwapRound(const GameConfigSO& config, int caseCount, int swapCaseCount) {
  std::vector<float> extraChances(std::max(config.additionalSwapCase, 0), config.additionalSwapCasePercent);
  std::vector<SwapStep> steps;
  float pause = config.swapCaseDelayMax;
  for (int i = 0; i < swapCaseCount; ++i) {
    steps.push_back(DrawStep(config, caseCount, extraChances));
    steps.back().seconds = config.swapCaseDuration + kSettleSeconds + pause;
    // Applies from the next step on. A maximum of 1, a step of 0.25 and a minimum of 0.4 give
    // pauses of 1, 0.75, 0.5 and then 0.4.
    pause = std::max(config.swapCaseDelayMin, pause - config.swapCaseDelayStep);
  }
  return steps;
}

}  // namespace Brevano
