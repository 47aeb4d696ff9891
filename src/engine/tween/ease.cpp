#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/base/math.h"

namespace engine {
namespace {

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return InQuad(t * t); }
float InQuint(float t) { return InQuart(t) * t; }
float InExpo(float t) { return std::exp2(10 * (t - 1)); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }

float InElastic(float t) {
  constexpr float kPeriod = 0.3f;
  return InExpo(t) * std::cos((t - 1) * 2 * kPi / kPeriod);
}

float InBack(float t) {
  constexpr float kOvershoot = 1.70158f;
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float InBounce(float t) {
  // Parabolas of one curvature, each a quarter as high as the next.
  const float x = (1 - t) * 2.75f;
  if (x < 1) return 1 - x * x;
  if (x < 2) return 0.25f - InQuad(x - 1.5f);
  if (x < 2.5f) return 0.0625f - InQuad(x - 2.25f);
  return 0.015625f - InQuad(x - 2.625f);
}

/// In the order of the enumeration, where each stands for its In, Out and InOut forms. A single flash is a parabola.
constexpr std::array kInCurves{InSine, InQuad,    InCubic, InQuart,  InQuint, InExpo,
                               InCirc, InElastic, InBack,  InBounce, InQuad};
static_assert(kInCurves.size() * 3 == static_cast<std::size_t>(Ease::InOutFlash));

}  // namespace

float Evaluate(Ease ease, float t) {
  if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
  const int index = static_cast<int>(ease) - 1;
  const auto in = kInCurves[index / 3];
  switch (index % 3) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace engine
