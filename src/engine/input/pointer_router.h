#pragma once

#include "engine/input/pointer.h"

namespace engine {

/// The node of the front graphic that takes taps at that point.
Ref<Node> FrontGraphicAt(Vec2 screenPoint);

/// Turns what the pointer does into presses, clicks and drags on the widgets under it.
class PointerRouter {
 public:
  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release(Vec2 point);
  static void Wheel(Vec2 point, Vec2 notches);

  /// Whether the last press or release met a graphic.
  bool TouchedUi() const { return touchedUi; }

 private:
  void BeginDrag();
  /// Ends the gesture without a click.
  void LetGo();

  PointerEvent event;
  HandlerRef<PressHandler> pressed;
  HandlerRef<DragHandler> dragged;
  bool dragging = false;
  bool touchedUi = false;
};

}  // namespace engine
