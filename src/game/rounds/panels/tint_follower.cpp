/*
 * Passes the leader's colour and alpha on to the follower in each late frame.
 */
#include "game/rounds/panels/tint_follower.h"

void TintFollower::OnLateFrame() {
  constexpr float kSaturationGain = 1.5f;
  const Color color = leader->color;
  // White gives 0; a lowest channel of 1/3 or less gives full strength.
  const float strength = onlyInColor ? Clamp01((1 - std::min({color.r, color.g, color.b})) * kSaturationGain) : 1;
  follower->color = (onlyAlpha ? follower->color : color).WithAlpha(color.a * opacity * strength);
}
