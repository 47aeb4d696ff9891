#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/rounds/board/board_parts.h"
#include "game/shell/game_define.h"

/// Where single balls from each hole of the rounds board land, on the real board and its physics.
namespace landings {

using GameDefine::kSlotCount;
inline constexpr int kHoleCount = BoardParts::kHoleCount;

/// The ways in which a question leaves the slots locked for a drop.
enum class Locks {
  None,
  AllLow,
  AllHigh,
  /// A new draw of `lockLowCellAmountMin` to `lockLowCellAmountMax` low slots for each ball.
  SomeLow,
  SomeHigh,
};
inline constexpr std::array kEveryLock{Locks::None, Locks::AllLow, Locks::AllHigh, Locks::SomeLow, Locks::SomeHigh};

std::string_view Describe(Locks locks);

struct Survey {
  Locks locks = Locks::None;
  /// By hole, then by slot.
  std::array<std::array<int, kSlotCount>, kHoleCount> landed{};
  /// Balls that were lost or stuck and dropped again.
  int rescued = 0;

  int BallsFrom(int hole) const;
  /// The share of the hole's balls that went to the slot that got the most of them.
  double TopShare(int hole) const;
  int TopSlot(int hole) const;
};

inline constexpr std::array kEveryHole{0, 1, 2, 3, 4, 5, 6};

/// Drops `ballsPerHole` balls from each of `holes`, one at a time on each of many boards, as a round drops them: placed
/// at the hole, held by the gate, then released. Needs a running application in stepped mode, and steps it.
Survey Drop(Locks locks, int ballsPerHole, std::span<const int> holes = kEveryHole);

}  // namespace landings
