/*
 * Computes damped motion, rectangle tests and affine transforms without keeping any state between
 * calls.
 */
#include "engine/base/math.h"

namespace engine {

float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds) {
  // The exact solution of a critically damped spring, so the step's length does not matter.
  const float frequency = 2 / std::max(smoothSeconds, 1e-4f);
  const float offset = current - target;
  // From 0 towards 10, starting at rest with `smoothSeconds` 1 and a step of 0.5, drift is -10 and
  // decay about 0.37, which gives 2.64 and a new velocity of 7.36.
  const float drift = (velocity + frequency * offset) * deltaSeconds;
  const float decay = std::exp(-frequency * deltaSeconds);
  velocity = (velocity - frequency * drift) * decay;
  return target + (offset + drift) * decay;
}

bool Rect::Contains(Vec2 point) const {
  return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
}

bool Rect::Overlaps(const Rect& other) const {
  return glm::all(glm::lessThan(min, other.Max())) && glm::all(glm::lessThan(other.min, Max()));
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float cosine = std::cos(Radians(degrees));
  const float sine = std::sin(Radians(degrees));
  return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, position};
}

Affine Affine::Inverse() const {
  const float determinant = Determinant();
  // This also turns away NaN, infinity and subnormal determinants.
  if (!std::isnormal(determinant)) return {Vec2(0), Vec2(0), Vec2(0)};
  Affine inverse{Vec2(y.y, -x.y) / determinant, Vec2(-y.x, x.x) / determinant, Vec2(0)};
  // `Direction` needs the inverse axes in place first. A scale of 2 with origin (6, 0) gets the
  // inverse origin (-3, 0).
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  // Absolute values make turned sides add up: a 4 by 2 box turned by 90 degrees becomes 2 by 4.
  return Rect::Around(Point(rect.Centre()), glm::abs(x * rect.size.x) + glm::abs(y * rect.size.y));
}

}  // namespace engine
