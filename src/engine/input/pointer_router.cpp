#include "engine/input/pointer_router.h"

#include "engine/render/raycast.h"

namespace engine {
namespace {

template <class Handler>
HandlerRef<Handler> HandlerOf(const Ref<Node>& hit) {
  return hit && IsOpenToInput(*hit) ? HandlerRef<Handler>::Nearest(hit.Get()) : HandlerRef<Handler>();
}

}  // namespace

bool IsOpenToInput(const Node& node) {
  if (!node.IsActiveInHierarchy() || node.IsBeingDestroyed()) return false;
  for (const Node* each = &node; each; each = each->Parent()) {
    if (!each->takesInput) return false;
    for (const auto& component : each->ComponentsInPlace()) {
      const auto* gate = dynamic_cast<const InputGate*>(component.get());
      if (gate && gate->IsShutToInput()) return false;
    }
  }
  return true;
}

Ref<Node> FrontGraphicAt(Vec2 screenPoint) {
  const std::vector<Ref<Node>> hits = RaycastGraphics(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

void PointerRouter::Press(Vec2 point) {
  LetGo();
  event = {.position = point, .pressPosition = point, .hit = FrontGraphicAt(point)};
  touchedUi = static_cast<bool>(event.hit);
  pressed = HandlerOf<PressHandler>(event.hit);
  dragged = HandlerOf<DragHandler>(event.hit);
  pressed.Send(&PressHandler::OnPointerDown, event);
  dragged.Send(&DragHandler::OnPotentialDrag, event);
}

void PointerRouter::Move(Vec2 point) {
  if (point == event.position) return;
  event.delta = point - event.position;
  event.position = point;
  if (!dragged) return;
  if (!IsOpenToInput(*dragged.GetNode())) return LetGo();

  if (!dragging && glm::distance(point, event.pressPosition) >= DragHandler::kThreshold) BeginDrag();
  if (dragging) dragged.Send(&DragHandler::OnDrag, event);
}

void PointerRouter::BeginDrag() {
  dragging = true;
  event.delta = event.position - event.pressPosition;
  if (pressed.GetNode() != dragged.GetNode()) std::exchange(pressed, {}).Send(&PressHandler::OnPointerUp, event);
  dragged.Send(&DragHandler::OnBeginDrag, event);
}

void PointerRouter::Release(Vec2 point) {
  Move(point);
  const Ref<Node> hit = FrontGraphicAt(point);
  touchedUi = static_cast<bool>(hit);
  const HandlerRef<PressHandler> target = pressed;
  const bool clicked = !dragging && HandlerOf<PressHandler>(hit).GetNode() == target.GetNode();
  LetGo();
  if (clicked) target.Send(&PressHandler::OnPointerClick, event);
}

void PointerRouter::LetGo() {
  std::exchange(pressed, {}).Send(&PressHandler::OnPointerUp, event);
  const HandlerRef<DragHandler> released = std::exchange(dragged, {});
  if (std::exchange(dragging, false)) released.Send(&DragHandler::OnEndDrag, event);
}

void PointerRouter::Wheel(Vec2 point, Vec2 notches) {
  HandlerOf<WheelHandler>(FrontGraphicAt(point)).Send(&WheelHandler::OnWheel, notches);
}

}  // namespace engine
