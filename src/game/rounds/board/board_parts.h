#pragma once

#include <vector>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "game/rounds/board/ball.h"
#include "game/rounds/board/money_slot.h"
#include "game/rounds/board/triggers.h"

/// The parts of a pin board that a game works with.
struct BoardParts {
  static constexpr int kHoleCount = 7;

  // By hole, from left to right
  /// The tap areas. The second image under each is its marker.
  std::vector<Ref<Node>> choosingHole;
  std::vector<Ref<Image>> pickingHole;
  std::vector<Ref<Text>> txtHoleIndex;
  std::vector<Ref<Node>> dropTrans;

  // By slot, from left to right
  std::vector<Ref<MoneySlot>> slots;
  std::vector<Ref<LockCell>> listLockCell;

  /// Closed while it is active.
  Ref<Node> gateObj;
  Ref<Node> oneMilPos;
  /// Inactive at first. Each has a `BallRescue`.
  std::vector<Ref<Ball>> ballPools;

  Node& MarkerOf(int hole) const;
  /// Takes a ball to a hole, on top of any that has only just appeared there, and shows it.
  void PutAtHole(Ball& ball, int hole) const;
};
