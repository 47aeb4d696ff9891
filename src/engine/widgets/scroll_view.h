#pragma once

#include "engine/base/signal.h"
#include "engine/input/pointer.h"
#include "engine/tween/tween.h"

namespace engine {

/// Moves `content` within its parent, the viewport, by drag and wheel, in unscaled time. Give the viewport a `Mask`.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  Ref<Node> content;
  bool horizontal = false;
  bool vertical = true;
  /// The content can be pulled past its ends, and springs back.
  bool elastic = true;
  bool inertia = true;
  bool dragEnabled = true;
  /// The wheel.
  bool scrollEnabled = true;
  /// Of `Offset()`, a second.
  Vec2 velocity{0};

  /// With the normalised position, whatever moved the content.
  Signal<Vec2> onScrolled;
  Signal<> onDragBegan;
  Signal<> onDragEnded;

  Node& Viewport() const { return *content->Parent(); }
  /// How much of the content lies beyond the viewport's left and top edges: from 0 to `Range()`.
  Vec2 Offset() const;
  void SetOffset(Vec2 offset);
  Vec2 Range() const;
  /// From (0, 0) at the left and bottom end to (1, 1) at the right and top end.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  /// Replaces any glide in progress, and ends when the player takes hold. `onProgress` gets the eased progress.
  void GlideTo(Vec2 offset, float seconds, Callback<float> onProgress = {});
  /// The offset that brings `item`, a node under the content, as near to the middle as the ends allow.
  Vec2 OffsetToCentre(const Node& item) const;
  void StopMovement();
  bool IsDragging() const { return dragging; }

  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(Vec2 notches) override;
  void OnCreate() override;
  void OnLateFrame() override;
  void OnDisable() override;

 protected:
  /// Right after this component has moved the content.
  virtual void OnMoved() {}
  Vec2 Clamped(Vec2 offset) const;

 private:
  /// 1 on each axis that scrolls.
  Vec2 Axes() const { return {horizontal, vertical}; }
  /// A point of the screen in the units and directions of `Offset()`.
  Vec2 ToOffsetSpace(Vec2 screenPoint) const;
  void Coast(float seconds);
  float CoastAlong(int axis, float offset, float nearestEnd, float seconds);

  bool dragging = false;
  /// The offset less the pointer's place when the drag began.
  Vec2 grip{0};
  Vec2 lastOffset{0};
  Tween glide;
  Vec2 wheelTarget{0};
  bool wheeling = false;
};

}  // namespace engine
