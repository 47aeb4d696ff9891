/*
 * Keeps one chosen density for as long as it serves the density now shown, judging loosely during
 * motion and strictly at rest.
 */
#include "engine/render/sharpness.h"

namespace engine {
namespace {

constexpr float kSame = 0.001f;
constexpr int kFramesToSettle = 3;
// How far a raster may be scaled while its node is being scaled.
constexpr float kMostStretch = 1.3f;
constexpr float kMostShrink = 0.45f;

bool IsWithin(Vec2 value, Vec2 base, float least, float most) {
  return value.x >= base.x * least && value.x <= base.x * most && value.y >= base.y * least && value.y <= base.y * most;
}

bool IsSame(Vec2 a, Vec2 b) { return IsWithin(a, b, 1 - kSame, 1 + kSame); }

}  // namespace

Vec2 Sharpness::Choose(Vec2 shown) {
  framesAtRest = IsSame(shown, lastShown) ? std::min(framesAtRest + 1, kFramesToSettle) : 0;
  lastShown = shown;
  // With 10 chosen, anything from 4.5 to 13 will do in motion, while 14 replaces it. After three
  // unchanged frames at 12, 12 is chosen. The initial zero serves no positive density, so the
  // first such call adopts its own.
  const bool serves =
      framesAtRest == kFramesToSettle ? IsSame(shown, chosen) : IsWithin(shown, chosen, kMostShrink, kMostStretch);
  if (!serves) chosen = shown;
  return chosen;
}

}  // namespace engine
