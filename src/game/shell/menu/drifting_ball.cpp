/*
 * Drops a ball onto a pin of its first row, hops it from pin to pin until it is past the last row,
 * and starts over at row 0.
 */
#include "game/shell/menu/drifting_ball.h"

namespace {

constexpr float kQuickestHop = 0.7f;
constexpr float kSlowestHop = 0.95f;
constexpr float kFadeSeconds = 0.6f;

}  // namespace

Routine DriftingBall::Drift() {
  for (int row = firstRow;; row = 0) co_await Fall(row, Random::Cosmetic().Range(firstColumn, lastColumn + 1));
}

Routine DriftingBall::Fall(int row, int column) {
  node->SetPosition(SeatOn(row, column) + Vec2(0, grid.pitch.y)).alpha = 0;
  trail->Clear();
  Tween::Fade(node, 1, kFadeSeconds).Unscaled().Link(motion);
  co_await Tween::LocalMove(node, SeatOn(row, column), kFadeSeconds).Ease(Ease::InQuad).Unscaled().Link(motion);

  while (row < grid.rows) {
    onPinHit.Raise(row, column);
    // The pins below column 3 are 2 and 3 from an even row, but 3 and 4 from an odd one. The roll
    // adds 0 or 1, and the clamp keeps a ball at the edge on the grid.
    const int leftBelow = column + row % 2 - 1;
    ++row;
    column = std::clamp(leftBelow + Random::Cosmetic().Range(0, 2), 0, grid.PinsIn(row) - 1);
    if (row == grid.rows) Tween::Fade(node, 0, kFadeSeconds).Unscaled().Link(motion);
    co_await HopTo(SeatOn(row, column));
  }
}

Tween DriftingBall::HopTo(Vec2 target) {
  const float rise = grid.pitch.y * Random::Cosmetic().Range(0.5f, 0.8f);
  const float seconds = Random::Cosmetic().Range(kQuickestHop, kSlowestHop);
  return Tween::LocalJump(node, target, rise, 1, seconds).Ease(Ease::Linear).Unscaled().Link(motion);
}
