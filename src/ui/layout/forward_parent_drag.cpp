#include "ui/layout/forward_parent_drag.h"

namespace kivra {

const HandlerRef<DragHandler>& ForwardParentDrag::Parent() {
  if (!cachedParent) cachedParent = HandlerRef<DragHandler>::Nearest(transform ? transform->Parent() : nullptr);
  return *cachedParent;
}

void ForwardParentDrag::HandOver(const PointerEvent& event) {
  routeToParent = true;
  Parent().Send(&DragHandler::OnBeginDrag, event);
}

void ForwardParentDrag::OnInitializePotentialDrag(const PointerEvent& event) {
  Parent().Send(&DragHandler::OnPotentialDrag, event);
}

void ForwardParentDrag::OnBeginDrag(const PointerEvent& event) {
  const Vec2 moved = glm::abs(event.delta);
  routeToParent = false;
  if ((!Horizontal && moved.x > moved.y) || (!Vertical && moved.x < moved.y)) HandOver(event);
}

void ForwardParentDrag::OnDrag(const PointerEvent& event) {
  if (routeToParent) Parent().Send(&DragHandler::OnDrag, event);
}

void ForwardParentDrag::OnEndDrag(const PointerEvent& event) {
  if (std::exchange(routeToParent, false)) Parent().Send(&DragHandler::OnEndDrag, event);
}

void ScrollRectExt::OnCreate() {
  ScrollView::OnCreate();
  forwardDrag = ForwardParentDrag(node);
  forwardDrag.Horizontal = horizontal;
  forwardDrag.Vertical = vertical;
}

void ScrollRectExt::OnPotentialDrag(const PointerEvent& event) {
  forwardDrag.OnInitializePotentialDrag(event);
  ScrollView::OnPotentialDrag(event);
}

void ScrollRectExt::OnBeginDrag(const PointerEvent& event) {
  forwardDrag.OnBeginDrag(event);
  if (!forwardDrag.RouteToParent()) ScrollView::OnBeginDrag(event);
}

void ScrollRectExt::OnDrag(const PointerEvent& event) {
  forwardDrag.RouteToParent() ? forwardDrag.OnDrag(event) : ScrollView::OnDrag(event);
}

void ScrollRectExt::OnEndDrag(const PointerEvent& event) {
  forwardDrag.RouteToParent() ? forwardDrag.OnEndDrag(event) : ScrollView::OnEndDrag(event);
}

}  // namespace kivra
