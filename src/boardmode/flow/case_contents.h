#pragma once

#include <vector>

#include "boardmode/config/level_config.h"

namespace Brevano {

struct CaseContent {
  /// The case's place on the case board.
  int Index = 0;
  bool isGreen = true;
  int ballCount = 0;

  bool operator==(const CaseContent&) const = default;
};

using CaseContents = std::vector<CaseContent>;

/// The cases of a game's first board, in random order: each pool's share, and the rest from pools drawn at random.
CaseContents GetValiList(int valiCount, const std::vector<ChooseValiPool>& pools);
/// New cases for the places that `valis` leaves free, in the order of the places.
CaseContents GetAdditionalValiList(const CaseContents& valis, int valiCount, const std::vector<ChooseValiPool>& pools,
                                   int totalWeight);
/// The cases that stay for the next board.
CaseContents WithoutChosen(CaseContents valiCases, const CaseContents& chosenValis);

/// The balls of one drop.
struct BallLoad {
  bool isGreen = true;
  int count = 0;

  bool operator==(const BallLoad&) const = default;
};

/// Cases of one colour make one drop. Of two colours, green goes first and red is the additional drop.
struct ChosenLoads {
  BallLoad main;
  BallLoad additional;

  bool operator==(const ChosenLoads&) const = default;
};
ChosenLoads LoadsOf(const CaseContents& chosenValis);

}  // namespace Brevano
