#pragma once

#include <optional>
#include <vector>

#include "core/extensions/math_ext.h"

namespace engine {
class Camera;
}

namespace kivra {

struct Ray {
  Vec3 origin{0};
  /// Of length 1.
  Vec3 direction{0, 0, 1};

  /// How far in front of the scene a camera stands.
  static constexpr float kCameraDistance = 10;
  static Ray Through(const Camera& camera, Vec2 screenPoint);
};

struct RaycastHit {
  Ref<Node> object;
  Vec3 point{0};
  float distance = 0;
};

/// A box centred on its node that touches can hit. It takes no part in physics.
class TouchBox final : public Component {
 public:
  Vec3 size{1};
  /// The z of its centre.
  float depth = 0;
  /// Degrees about the node's x axis.
  float pitch = 0;

  /// Where the ray enters the box. One that starts inside it hits nothing.
  std::optional<RaycastHit> Raycast(const Ray& ray) const;
  /// On every running box, the nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance);
};

}  // namespace kivra
