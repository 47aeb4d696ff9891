#pragma once

#include "engine/scene/node.h"

// Components take pointer events by also deriving from these interfaces. An event goes to the graphic in front, or to
// its nearest ancestor that has an enabled handler of the kind.

namespace engine {

/// In screen coordinates.
struct PointerEvent {
  Vec2 position{0};
  /// The movement since the last event; when a drag begins, since the press.
  Vec2 delta{0};
  Vec2 pressPosition{0};
  /// The node of the graphic that was pressed.
  Ref<Node> hit;
};

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  /// Also when the press turns into another node's drag.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  /// Released over the node that was pressed, without a drag.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}

 protected:
  ~PressHandler() = default;
};

/// To hand a drag to a parent, pass its events on to `HandlerRef<DragHandler>::Nearest(node->Parent())`.
class DragHandler {
 public:
  /// How far the pointer travels before a press becomes a drag.
  static constexpr float kThreshold = 20;

  /// At the press.
  virtual void OnPotentialDrag(const PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

 protected:
  ~DragHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(Vec2 notches) = 0;

 protected:
  ~WheelHandler() = default;
};

/// While it is shut, the handlers on and under its node get nothing, yet their graphics still cover what is behind.
class InputGate {
 public:
  virtual bool IsShutToInput() const = 0;

 protected:
  ~InputGate() = default;
};

/// Whether `node` is active, and neither an `InputGate` nor `takesInput` keeps input from it.
bool IsOpenToInput(const Node& node);

/// A `Ref` to a component by one of the interfaces above. It tests false unless the component is running.
template <class Handler>
class HandlerRef {
 public:
  HandlerRef() = default;

  /// The first running handler on `node`, which may be null, or above it.
  static HandlerRef Nearest(const Node* node) {
    for (; node; node = node->Parent()) {
      for (const auto& component : node->ComponentsInPlace()) {
        const HandlerRef candidate(*component);
        if (candidate) return candidate;
      }
    }
    return {};
  }

  explicit operator bool() const {
    return handler && component && component->IsActiveAndEnabled() && !component->IsBeingDestroyed();
  }
  Handler* operator->() const { return &dynamic_cast<Handler&>(*component); }
  Node* GetNode() const { return component ? component->node : nullptr; }

  /// Calls a hook if the handler is still running, and logs what it throws.
  template <class Hook, class Argument>
  void Send(Hook hook, const Argument& argument) const {
    if (*this) Guarded(component, [&] { (handler->*hook)(argument); });
  }

 private:
  explicit HandlerRef(Component& target) : component(target), handler(dynamic_cast<Handler*>(&target)) {}

  Ref<Component> component;
  Handler* handler = nullptr;
};

}  // namespace engine
