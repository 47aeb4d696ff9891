/*
 * Reads the phases that make up a game and refuses lists that could not be played through. Each
 * pool and phase checks its own numbers as it is read, and LevelConfig then checks the order of
 * the whole list. The sums over pools and the round count serve the running game, while the
 * TryFill methods complete a list that is being edited.
 */
#include "boardmode/config/level_config.h"

namespace Brevano {
namespace {

// Equal ends are allowed: 3 and 3 means exactly three balls.
void CheckBallRange(const Archive& a, int min, int max) {
  if (min < 1 || max < min) a.Fail("must give every case one ball or more");
}

void CheckOrder(const Archive& a, const std::vector<GamePhaseConfig>& phases) {
  // GameController takes one phase after another by index and would run past the end of a list
  // without END.
  if (phases.empty() || phases.back().gamePhase != GamePhase::END) a.Fail("must close with an END phase");

  bool hasBalls = false;
  int casesOnBoard = 0;
  for (const GamePhaseConfig& phase : phases) {
    if (phase.gamePhase == GamePhase::FIRST_VALI || phase.gamePhase == GamePhase::CHOOSE_VALI) hasBalls = true;
    // Each drop uses up the choice before it, so FIRST_VALI, DROP_BALL, DROP_BALL fails at the
    // second drop.
    if (phase.gamePhase == GamePhase::DROP_BALL && !std::exchange(hasBalls, false))
      a.Fail("has a drop with no case before it");
    // Cases that were not chosen keep their places on the next board, and a smaller board would
    // have no room for the last ones. 12 cases and then 16 pass; 16 and then 12 do not.
    if (phase.gamePhase == GamePhase::CHOOSE_VALI && std::exchange(casesOnBoard, phase.valiCount) > phase.valiCount)
      a.Fail("has a case board with fewer cases than the one before");
  }
}

}  // namespace

void ChooseValiPool::Fields(Archive& a) {
  a("isGreenPool", isGreenPool)("valiRatio", valiRatio)("valiWeight", valiWeight);
  a("valiMin", valiMin)("valiMax", valiMax);
  if (a.IsReading()) CheckBallRange(a, valiMin, valiMax);
}

float GamePhaseConfig::RandomAllPool() const {
  if (chooseValiPools.empty()) return 0;
  // Ratios of 0.5 and 0.25 leave 0.25.
  float share = 1;
  for (const ChooseValiPool& pool : chooseValiPools) share -= pool.valiRatio;
  return share;
}

int GamePhaseConfig::AllValiWeight() const {
  int weight = 0;
  for (const ChooseValiPool& pool : chooseValiPools) weight += pool.valiWeight;
  return weight;
}

void GamePhaseConfig::Fields(Archive& a) {
  a.Required("gamePhase", gamePhase)("valiCount", valiCount)("chooseValiPools", chooseValiPools);
  a("swapCaseCount", swapCaseCount)("round", round);
  a("firstValiBallCountMin", firstValiBallCountMin)("firstValiBallCountMax", firstValiBallCountMax);
  if (!a.IsReading()) return;

  // Only the fields that the phase's own kind uses are checked, so the others may stay at their
  // defaults.
  if (gamePhase == GamePhase::NONE) a.Fail("must name its gamePhase");
  if (gamePhase == GamePhase::FIRST_VALI) CheckBallRange(a, firstValiBallCountMin, firstValiBallCountMax);
  if (gamePhase == GamePhase::CHOOSE_VALI && (valiCount < 1 || chooseValiPools.empty()))
    a.Fail("needs cases and a pool to fill them from");
}

void LevelConfig::Fields(Archive& a) {
  a.Required("gameMode", gameMode).Required("gamePhaseConfigs", gamePhaseConfigs);
  if (a.IsReading()) CheckOrder(a, gamePhaseConfigs);
}

int LevelConfig::RoundCount() const {
  // The drop before the first transition is not counted as a round.
  return static_cast<int>(std::count_if(gamePhaseConfigs.begin(), gamePhaseConfigs.end(), [](const auto& phase) {
    return phase.gamePhase == GamePhase::ROUND_TRANSITION;
  }));
}

void LevelConfig::OnGamePhaseConfigsChanged() {
  TryFillChooseValiPoolsFromPrevious();
  TryFillRoundTransitionFromPrevious();
}

void LevelConfig::TryFillChooseValiPoolsFromPrevious() {
  const GamePhaseConfig* previous = nullptr;
  for (GamePhaseConfig& phase : gamePhaseConfigs) {
    if (phase.gamePhase != GamePhase::CHOOSE_VALI) continue;
    if (!phase.chooseValiPools.empty()) {
      // The pointer stays valid because the loop changes phases but never adds or removes any.
      // Boards ahead of the first one with pools are left as they are.
      previous = &phase;
    } else if (previous) {
      phase.chooseValiPools = previous->chooseValiPools;
      phase.valiCount = previous->valiCount;
    }
  }
}

void LevelConfig::TryFillRoundTransitionFromPrevious() {
  int round = 0;
  for (GamePhaseConfig& phase : gamePhaseConfigs) {
    // Replaces whatever number was there: transitions numbered 4 and 4 become 1 and 2.
    if (phase.gamePhase == GamePhase::ROUND_TRANSITION) phase.round = ++round;
  }
}

}  // namespace Brevano
