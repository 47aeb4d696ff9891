/*
 * Walks the scene from its root, parents before children, and then sorts what it found stably, so
 * that drawables of equal sorting keep their hierarchy order.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "engine/scene/scene.h"

namespace engine {

void DrawList::Collect(Purpose purpose) {
  Canvas::FitAll();
  items.clear();
  masks.clear();
  Visit(Scene::World(), {}, purpose);
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.sorting < b.sorting; });
}

void DrawList::Visit(const Node& node, Inherited inherited, Purpose purpose) {
  if (!node.IsActiveInHierarchy()) return;
  inherited.alpha *= Clamp01(node.alpha);
  // Drawing drops the whole subtree once the product of the alphas reaches zero; a raycast ignores
  // alpha and stops at nodes that take no input.
  if (purpose == Purpose::Drawing ? inherited.alpha <= 0 : !node.takesInput) return;
  if (node.sorting) inherited.sorting = *node.sorting;

  Inherited forChildren = inherited;
  for (const auto& component : node.ComponentsInPlace()) {
    Drawable* drawable = component->AsDrawable();
    if (!drawable || !drawable->IsActiveAndEnabled()) continue;
    if (const Mask* mask = drawable->AsMask()) {
      masks.push_back({mask, forChildren.mask});
      // Only the children get this mask: items on its own node keep `inherited`, whose mask is the
      // outer one.
      forChildren.mask = static_cast<int>(masks.size()) - 1;
    } else if (purpose == Purpose::Drawing || drawable->IsRaycastTarget()) {
      items.push_back({inherited, drawable});
    }
  }
  for (const auto& child : node.ChildrenInPlace()) Visit(*child, forChildren, purpose);
}

}  // namespace engine
