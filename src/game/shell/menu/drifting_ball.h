#pragma once

#include "engine/prelude.h"
#include "engine/render/trail.h"

/// A staggered grid of pins, in the units of the node that holds it. Odd rows are shifted by half a pitch.
struct PinGrid {
  int rows = 0;
  /// Of an even row; an odd row has one fewer.
  int columns = 0;
  Vec2 pitch{0};

  int PinsIn(int row) const { return columns - row % 2; }
  /// Row 0 is at height 0, and the rows go down from it.
  Vec2 PinAt(int row, int column) const { return {(column - (PinsIn(row) - 1) / 2.f) * pitch.x, -row * pitch.y}; }
};

/// A decoration that hops down a grid of pins in slow motion, fades out at the bottom and starts again.
/// It needs no physics, so it can never meet the balls of a game.
class DriftingBall final : public Component {
 public:
  PinGrid grid;
  /// The ball enters over one of these pins of the top row.
  int firstColumn = 0;
  int lastColumn = 0;
  /// Where its first fall begins, so that the balls are spread out from the start.
  int firstRow = 0;
  /// From a pin's centre to that of the ball that sits on it.
  float clearance = 0;
  Ref<Trail> trail;

  /// With the row and column of each pin that it lands on.
  Signal<int, int> onPinHit;

  void OnEnable() override { Drift(); }
  void OnDisable() override { motion.Reset(); }

 private:
  Routine Drift();
  Routine Fall(int row, int column);
  Tween HopTo(Vec2 target);
  Vec2 SeatOn(int row, int column) const { return grid.PinAt(row, column) + Vec2(0, clearance); }

  Scope motion;
};
