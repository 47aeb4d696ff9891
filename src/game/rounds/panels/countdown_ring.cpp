/*
 * Shows the seconds and sweeps the ring down to their share of the whole.
 */
#include "game/rounds/panels/countdown_ring.h"

void CountdownRing::Show(float secondsLeft, float secondsInAll) {
  constexpr float kSweepSeconds = 0.35f;
  constexpr float kHurryFrom = 3;

  txtTime->SetText(std::to_string(RoundToInt(secondsLeft)));
  Tween::KillAll(this);
  const float share = secondsLeft / secondsInAll;
  // After a restart the share exceeds the fill, so the ring jumps up instead of sweeping.
  const float from = std::max(ring->fillAmount, share);
  Tween::Value(this, from, share, kSweepSeconds, [this](float fill) { ring->fillAmount = fill; });
  if (secondsLeft <= kHurryFrom) Tween::PunchScale(node, Vec2(0.2f), kSweepSeconds, 5);
}
