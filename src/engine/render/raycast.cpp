/*
 * Collects the raycast targets and walks them from the last to the first, keeping each node whose
 * rectangle holds the point and whose masks all reveal it.
 */
#include "engine/render/raycast.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mask.h"

namespace engine {
namespace {

bool IsHit(const DrawList& list, const DrawList::Item& item, Vec2 worldPoint) {
  const Node& node = *item.drawable->node;
  // A node scaled to zero has no inverse transform, so the determinant is tested before
  // WorldToLocal.
  if (node.ToWorld().Determinant() == 0 || !node.LocalRect().Contains(node.WorldToLocal(worldPoint))) return false;
  // Climbs from the innermost mask to the outermost; one that hides the point is enough to reject
  // it.
  for (int index = item.mask; index != DrawList::kUnmasked; index = list.masks[index].outer) {
    if (!list.masks[index].mask->Reveals(worldPoint)) return false;
  }
  return true;
}

}  // namespace

std::vector<Ref<Node>> RaycastGraphics(Vec2 screenPoint) {
  DrawList list;
  list.Collect(DrawList::Purpose::Raycast);
  const Vec2 worldPoint = Camera::Main().ScreenToWorld(screenPoint);

  std::vector<Ref<Node>> hits;
  for (auto item = list.items.rbegin(); item != list.items.rend(); ++item) {
    const Ref<Node> node = item->drawable->node;
    // Compares with the last hit only, so a node's repeats merge when they follow one another.
    if (IsHit(list, *item, worldPoint) && (hits.empty() || hits.back() != node)) hits.push_back(node);
  }
  return hits;
}

}  // namespace engine
