/*
 * Works out when balls leave a case and the path each one takes: a top point, a landing and a
 * small bounce. Close arcs are held inside the screen's safe area, while wide arcs are left
 * unclamped and look for a landing away from those already taken. Limits in pixels are checked in
 * screen space, and the results are returned in world space.
 */
#include "boardmode/cases/rules/ball_arcs.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace Brevano {
namespace {

/// Where balls land, from the case.
constexpr Rect kCloseLandings{{-2.15f, -3}, {4.3f, 2}};
constexpr Rect kWideLandings{{-3.5f, -4.5f}, {7, 3}};
constexpr int kLandingTries = 60;
constexpr float kLeastApexPixels = 36;

Vec2 DrawPointIn(Rect area) {
  return {Random::Range(area.min.x, area.Max().x), Random::Range(area.min.y, area.Max().y)};
}

Vec2 DrawApex(Vec2 from, Vec2 landing) {
  constexpr float kLean = 0.2f;
  // The top lies beyond the middle, towards the landing. From x 0 to x 2 it is at 1 + 0.2 * 2 =
  // 1.4, so the ball rises for longer than it falls.
  return Lerp(from, landing, 0.5f) + Vec2(kLean * (landing.x - from.x), Random::Range(1.4f, 2.2f));
}

Vec2 DrawBounce(Vec2 landing) { return landing + Vec2(0, Random::Range(0.1f, 0.2f)); }

float DistanceToNearest(Vec2 point, const std::vector<Vec2>& others) {
  // With no other points the distance is infinite, so the first ball's first candidate is
  // accepted.
  float nearest = std::numeric_limits<float>::infinity();
  for (const Vec2 other : others) nearest = std::min(nearest, glm::distance(point, other));
  return nearest;
}

/// On the screen. The margin never takes more than half of it.
Rect AllowedArea(float screenMargin) {
  const Rect safe = Screen::SafeArea();
  // A safe area of 1000 by 2000 allows a margin of 250 at most. The floor of 0 keeps the bounds of
  // the clamp below in order.
  const float widest = std::max(std::min(safe.size.x, safe.size.y) / 4, 0.f);
  return Rect::Around(safe.Centre(), safe.size - 2 * std::clamp(screenMargin, 0.f, widest));
}

}  // namespace

// Delays count from the launch, and the gaps shrink down to the minimum. With a maximum of 0.3, a
// step of 0.1 and a minimum of 0.1, four balls leave at 0.3, 0.5, 0.6 and 0.7.
std::vector<float> LaunchDelays(const GameConfigSO& config, int ballCount) {
  std::vector<float> delays;
  float gap = config.ballEffectDelayMax;
  float delay = 0;
  for (int i = 0; i < ballCount; ++i) {
    delay += gap;
    delays.push_back(delay);
    gap = std::max(config.ballEffectDelayMin, gap - config.ballEffectDelayStep);
  }
  return delays;
}

BallArc DrawCloseArc(Vec2 from, float screenMargin) {
  const auto onScreen = [screenMargin](Vec2 point) { return ClampBallEffectWorldPosition(point, screenMargin); };
  const Vec2 landing = onScreen(from + DrawPointIn(kCloseLandings));
  const Vec2 apex = EnsureApexSeparatedFromTarget(onScreen(DrawApex(from, landing)), landing, screenMargin);
  return {apex, landing, onScreen(DrawBounce(landing)), PathType::Linear};
}

BallArc DrawWideArc(Vec2 from, const std::vector<Vec2>& taken, float minDistance) {
  Vec2 landing = from;
  // Below every real distance, so the first candidate is taken even if it lies on another ball.
  // Later ones must be roomier, and if none reaches minDistance within the tries, the roomiest
  // wins.
  float room = -1;
  for (int attempt = 0; attempt < kLandingTries && room < minDistance; ++attempt) {
    const Vec2 candidate = from + DrawPointIn(kWideLandings);
    const float distance = DistanceToNearest(candidate, taken);
    if (distance <= room) continue;
    landing = candidate;
    room = distance;
  }
  return {DrawApex(from, landing), landing, DrawBounce(landing), PathType::CatmullRom};
}

Vec2 ClampBallEffectWorldPosition(Vec2 worldPosition, float screenMargin) {
  constexpr float kUnseenPixels = 0.1f;
  const Camera& camera = Camera::Main();
  const Rect allowed = AllowedArea(screenMargin);
  const Vec2 point = camera.WorldToScreen(worldPosition);
  const Vec2 clamped = glm::clamp(point, allowed.min, allowed.Max());
  // A point that is already inside comes back untouched, without the rounding of a trip to the
  // screen and back.
  return glm::distance(point, clamped) <= kUnseenPixels ? worldPosition : camera.ScreenToWorld(clamped);
}

Vec2 EnsureApexSeparatedFromTarget(Vec2 apexPos, Vec2 targetPos, float screenMargin) {
  const Camera& camera = Camera::Main();
  const Vec2 target = camera.WorldToScreen(targetPos);
  if (glm::distance(camera.WorldToScreen(apexPos), target) >= kLeastApexPixels) return apexPos;

  // The top normally goes above the target. With the target at 1900 and the area ending at 1920,
  // 1936 would be outside, so it goes below, to 1864.
  const bool fitsAbove = target.y + kLeastApexPixels <= AllowedArea(screenMargin).Max().y;
  const Vec2 apex = target + Vec2(0, fitsAbove ? kLeastApexPixels : -kLeastApexPixels);
  return ClampBallEffectWorldPosition(camera.ScreenToWorld(apex), screenMargin);
}

}  // namespace Brevano
