/*
 * Computes a point's position, with optional noise, and distances between points.
 */
#include "core/debug/authoring.h"

Vec3 Point::GetPosition() const {
  // Each call draws anew. A radius of 2 shifts each chosen axis by -2 to 2.
  const auto noise = [this](bool onAxis) { return useNoise && onAxis ? Random::Range(-noiseRadius, noiseRadius) : 0; };
  return Vector2Ext::ToVector3(node->WorldPosition()) + Vec3{noise(noiseX), noise(noiseY), noise(noiseZ)};
}

float Point::Distance(const Point& point) const {
  return Vector2Ext::Distance(node->WorldPosition(), point.node->WorldPosition());
}
