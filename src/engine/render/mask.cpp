/*
 * Tests a world point against a mask's shape in the node's own space.
 */
#include "engine/render/mask.h"

#include "engine/scene/node.h"

namespace engine {

bool Mask::Reveals(Vec2 worldPoint) const {
  const Rect rect = node->LocalRect();
  const Vec2 point = node->WorldToLocal(worldPoint);
  // Without area nothing is inside, which also keeps the ellipse's division from zero.
  const bool hasArea = node->ToWorld().Determinant() * rect.size.x * rect.size.y != 0;
  const bool inside = hasArea && rect.Contains(point) &&
                      (shape == MaskShape::Rectangle || glm::length((point - rect.Centre()) / rect.size) <= 0.5f);
  return inside != inverted;
}

}  // namespace engine
