#pragma once

#include <array>
#include <functional>

#include "game/shell/game_define.h"

/// The totals on one result board. A rank index runs from 0, the last place, to 4, the first.
struct Standings {
  static constexpr int kOpponentCount = 4;
  static constexpr int kPlayerCount = kOpponentCount + 1;

  int user = 0;
  std::array<int, kOpponentCount> opponents{};

  /// The place that is shown for a rank index.
  static constexpr int PlaceOf(int rankIndex) { return kPlayerCount - rankIndex; }

  /// Equal totals share the lowest of their ranks.
  int SharedRank(int money) const;
  /// The player loses ties.
  int UserRank() const { return SharedRank(user); }
  /// Of tied opponents the later rows rank higher.
  int OpponentRank(int row) const;
  /// How much of a full bar `money` fills, from 0 to 1.
  float Share(int money) const;
};

/// Where an opponent's luck comes from.
struct Luck {
  /// A whole number from 1 to 998.
  std::function<int()> roll;
  /// What one ball pays.
  std::function<int()> ball;

  static Luck AtRandom();
};

/// An opponent's total after a round, never below 0. It owes nothing to the rounds before.
int SimulateOpponent(int round, GameDefine::Mode mode, const Luck& luck);
