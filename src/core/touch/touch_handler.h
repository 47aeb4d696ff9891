#pragma once

#include <optional>
#include <string>

#include "core/singleton.h"
#include "core/touch/touch_box.h"

namespace kivra {

/// A large, thin plate that faces the camera and moves to each touch, so that a drag can leave the touched object.
class TouchPlane final : public SingletonMono<TouchPlane> {
 public:
  void MoveTo(Vec3 position);
  void OnCreate() override;

 private:
  Ref<TouchBox> plate;
};

/// Turns the first finger into gestures on a node that has a `TouchBox`.
class TouchHandler final : public Component {
 public:
  struct TouchData {
    /// On the screen.
    Vec2 touchPoint{0};
    /// At touch-down the object's own position; after that the point under the finger.
    Vec3 position{0};
    /// Since the last report, times `sensitive`.
    Vec3 deltaTranslation{0};
    Ray ray;
  };
  using TouchEvent = Signal<const TouchData&>;

  /// A touch may begin anywhere on the screen.
  bool freeTouch = false;
  float sensitive = 1;
  /// This handler's own node when it is not set.
  Ref<Node> target;
  /// Follows the finger on the `TouchPlane` instead of on the target.
  bool usePlane = false;
  bool useMainCamera = true;
  /// The name of the camera to use otherwise.
  std::string camera;
  bool ignorePointerOverUI = false;

  TouchEvent onTouchBegan;
  TouchEvent onTouchMoved;
  TouchEvent onTouchEnded;
  // After `onTouchEnded`, when the finger never moved.
  TouchEvent onClick;
  Signal<> clickEvent;

  engine::Camera& Camera();
  /// Whether the running gesture has moved.
  bool Drag() const { return drag; }

  void OnFrame() override;

 private:
  void TouchDown(Vec2 point);
  void TouchMove(Vec2 point);
  void TouchEnd(Vec2 point);
  std::optional<TouchData> Follow(Vec2 point, float reach);
  Node& Target() const { return target ? *target : *node; }

  bool isTouched = false;
  bool drag = false;
  Vec3 touchPosition{0};
  Vec2 touchPoint{0};
  Ref<engine::Camera> foundCamera;
};

}  // namespace kivra
