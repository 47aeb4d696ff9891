#pragma once

#include <vector>

#include "engine/prelude.h"
#include "game/shell/game_mode.h"

// The phases of a game. "Vali" is the mode's word for a case.

namespace Brevano {

enum class GamePhase { NONE, START, CHOOSE_VALI, DROP_BALL, FIRST_VALI, END, ROUND_TRANSITION };

/// A recipe for the contents of cases.
struct ChooseValiPool {
  bool isGreenPool = true;
  /// The share of the first case board that is built from this pool.
  float valiRatio = 0;
  /// Its weight when a later board is refilled.
  int valiWeight = 0;
  // Balls in a case, both ends included.
  int valiMin = 0;
  int valiMax = 0;

  int DrawBallCount() const { return Random::Range(valiMin, valiMax + 1); }
  void Fields(Archive& a);
};

struct GamePhaseConfig {
  GamePhase gamePhase = GamePhase::NONE;
  // CHOOSE_VALI
  int valiCount = 0;
  std::vector<ChooseValiPool> chooseValiPools;
  int swapCaseCount = 5;
  // FIRST_VALI, both ends included
  int firstValiBallCountMin = 0;
  int firstValiBallCountMax = 0;
  // ROUND_TRANSITION
  int round = 1;

  /// The share of the cases that is left to pools drawn at random.
  float RandomAllPool() const;
  int AllValiWeight() const;
  void Fields(Archive& a);
};

struct LevelConfig {
  GameMode gameMode = GameMode::CLASSIC;
  std::vector<GamePhaseConfig> gamePhaseConfigs;

  int RoundCount() const;
  /// Refuses a list of phases that could not be played to its end.
  void Fields(Archive& a);

  // For an editor, which calls one of the first two when the list has changed.
  void OnGamePhaseConfigsChanged();
  void OnGamePhaseConfigsValueChanged() { OnGamePhaseConfigsChanged(); }
  /// A case board without pools takes those, and the number of cases, of the last board that has some.
  void TryFillChooseValiPoolsFromPrevious();
  /// Numbers the rounds from 1.
  void TryFillRoundTransitionFromPrevious();
};

}  // namespace Brevano
