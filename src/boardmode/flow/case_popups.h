#pragma once

#include <array>
#include <vector>

#include "boardmode/board/ball_count_ingame.h"
#include "boardmode/flow/case_contents.h"

namespace Brevano {

/// X2 CASE, 2 HIGHEST CASES and SHUFFLE CASE: true while the booster has not been used in this game.
using BoosterFlags = std::array<bool, 3>;

/// Where the balls of an opened case are gathered.
struct BallHolders {
  Ref<BallCountIngame> ballCountIngame;
  Ref<BallCountIngame> additionalBallCountIngame;
};

struct CaseBoardSetup {
  /// On the board from the start.
  CaseContents valis;
  int swapCaseCount = 0;
  /// Brought on afterwards.
  CaseContents additionalValis;
  std::vector<ChooseValiPool> pools;
  int round = 1;
  BoosterFlags canUseBooster{};
};

struct CaseChoice {
  CaseContents chosenValis;
  /// Every case of the board as it stands at the end, the chosen ones too.
  CaseContents valiCases;
  BoosterFlags canUseBooster{};
};

/// How the controller opens the popups in which cases are chosen. The scene provides it.
class CasePopups {
 public:
  virtual ~CasePopups() = default;

  virtual void ShowFirstChooseCase(int ballCount, BallHolders holders, Callback<> onDone) = 0;
  virtual void ShowChooseCase(CaseBoardSetup setup, BallHolders holders, Callback<const CaseChoice&> onDone) = 0;
};

}  // namespace Brevano
