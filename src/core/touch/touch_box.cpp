/*
 * Finds where a ray enters a flat scene's boxes. `Raycast` brings the ray into the box's own
 * space, undoes the pitch and leaves an upright box for `EntryDistance` to test. `RaycastAll` does
 * this for the enabled boxes and sorts what it finds.
 */
#include "core/touch/touch_box.h"

#include "core/extensions/list_ext.h"
#include "engine/render/camera.h"

namespace kivra {
namespace {

Vec3 Unpitched(Vec3 v, float degrees) {
  const Vec2 turned = Affine::From(Vec2(0), -degrees, Vec2(1)).Direction({v.y, v.z});
  return {v.x, turned};
}

/// The ray is inside the box between the last slab that it enters and the first that it leaves.
std::optional<float> EntryDistance(Vec3 origin, Vec3 direction, Vec3 halfSize) {
  float enters = -std::numeric_limits<float>::infinity();
  float leaves = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0) {
      // A ray parallel to this pair of faces never crosses them, so it either misses outright or
      // is not limited by them. This also avoids a division by zero.
      if (std::abs(origin[axis]) > halfSize[axis]) return std::nullopt;
      continue;
    }
    const float first = (-halfSize[axis] - origin[axis]) / direction[axis];
    const float second = (halfSize[axis] - origin[axis]) / direction[axis];
    enters = std::max(enters, std::min(first, second));
    leaves = std::min(leaves, std::max(first, second));
  }
  // From z = -10 along +z, a box of depth 1 centred on 0 gives enters = 9.5 and leaves = 10.5. A
  // start inside the box makes `enters` negative.
  return enters >= 0 && enters <= leaves ? std::optional(enters) : std::nullopt;
}

}  // namespace

Ray Ray::Through(const Camera& camera, Vec2 screenPoint) {
  return {.origin = {camera.ScreenToWorld(screenPoint), -kCameraDistance}};
}

std::optional<RaycastHit> TouchBox::Raycast(const Ray& ray) const {
  // A node scaled to nothing has no inverse.
  if (node->ToWorld().Determinant() == 0) return std::nullopt;
  const Affine toLocal = node->ToWorld().Inverse();
  const Vec3 origin(toLocal.Point(Vec2(ray.origin)), ray.origin.z - depth);
  // Not brought back to length 1, so the distance found in local space also holds along the world
  // ray.
  const Vec3 direction(toLocal.Direction(Vec2(ray.direction)), ray.direction.z);

  const auto distance = EntryDistance(Unpitched(origin, pitch), Unpitched(direction, pitch), size / 2.f);
  if (!distance) return std::nullopt;
  return RaycastHit{node, ray.origin + ray.direction * *distance, *distance};
}

std::vector<RaycastHit> TouchBox::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  for (const Ref<TouchBox>& box : Scene::FindComponents<TouchBox>()) {
    const std::optional<RaycastHit> hit = box->IsEnabled() ? box->Raycast(ray) : std::nullopt;
    if (hit && hit->distance <= maxDistance) hits.push_back(*hit);
  }
  ListExt::SortAsc(hits, &RaycastHit::distance);
  return hits;
}

}  // namespace kivra
