/*
 * Follows one finger from touch to release and reports it as events. `OnFrame` hands the phase to
 * `TouchDown`, `TouchMove` or `TouchEnd`; the last two act only after a touch that was accepted.
 * They find the point under the finger with `Follow`, either on the target or on the shared
 * `TouchPlane`. `touchPosition` carries the last reported point from one step to the next.
 */
#include "core/touch/touch_handler.h"

#include "core/extensions/array_ext.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace kivra {
namespace {

constexpr Vec3 kPlateSize{40, 0.1f, 40};
constexpr float kMoveReach = 400;
constexpr float kEndReach = 200;
constexpr float kSamePoint = 0.00001f;

Vec3 PositionOf(const Node& object) {
  const Ref<TouchBox> box = object.Get<TouchBox>();
  return {object.WorldPosition(), box ? box->depth : 0};
}

}  // namespace

void TouchPlane::MoveTo(Vec3 position) {
  node->SetWorldPosition(Vec2(position));
  plate->depth = position.z;
}

void TouchPlane::OnCreate() {
  plate = node->Add<TouchBox>();
  plate->size = kPlateSize;
  // Turns the thin y side towards the camera, leaving a face of 40 by 40 and a thickness of 0.1 in
  // z.
  plate->pitch = 90;
}

Camera& TouchHandler::Camera() {
  if (!foundCamera && !useMainCamera && !camera.empty()) {
    const auto isNamed = [this](const Ref<engine::Camera>& each) { return each->node->name == camera; };
    // A camera that was found is kept, so a later change of `camera` has no effect. Until then the
    // main camera serves.
    foundCamera = ArrayExt::Find(Scene::FindComponents<engine::Camera>(), isNamed);
  }
  return foundCamera ? *foundCamera : engine::Camera::Main();
}

void TouchHandler::OnFrame() {
  const TouchPhase phase = Input::Phase();
  if (phase == TouchPhase::None || (!ignorePointerOverUI && Input::IsPointerOverUi())) return;

  if (phase == TouchPhase::Began) TouchDown(Input::PointerPosition());
  if (phase == TouchPhase::Moved && isTouched) TouchMove(Input::PointerPosition());
  if (phase == TouchPhase::Ended && isTouched) TouchEnd(Input::PointerPosition());
}

void TouchHandler::TouchDown(Vec2 point) {
  const Ray ray = Ray::Through(Camera(), point);
  const Node& object = Target();
  // The plane lies where the last touch began, and would hide the object from the next one.
  const RaycastHit hit = ArrayExt::Find(
      TouchBox::RaycastAll(ray, std::numeric_limits<float>::max()),
      [&](const RaycastHit& each) { return each.object->layer == object.layer && !each.object->Get<TouchPlane>(); });
  if (!freeTouch && hit.object.Get() != &object) return;

  drag = false;
  isTouched = true;
  touchPoint = point;
  // A free touch need not have hit anything, so it starts from the object's position.
  touchPosition = freeTouch ? PositionOf(object) : hit.point;
  onTouchBegan.Raise({.touchPoint = point, .position = PositionOf(object), .ray = ray});
  TouchPlane::Ins()->MoveTo(touchPosition);
}

void TouchHandler::TouchMove(Vec2 point) {
  if (glm::distance(point, touchPoint) < kSamePoint) return;
  touchPoint = point;
  // Set before the surface is looked for, so a finger that moves off it still does not click.
  drag = true;

  const std::optional<TouchData> data = Follow(point, kMoveReach);
  if (!data) return;
  // Left unchanged when `Follow` finds nothing, so the next report covers the whole gap.
  touchPosition = data->position;
  onTouchMoved.Raise(*data);
}

void TouchHandler::TouchEnd(Vec2 point) {
  const std::optional<TouchData> data = Follow(point, kEndReach);
  if (!data) return;
  onTouchEnded.Raise(*data);
  isTouched = false;

  if (drag) return;
  onClick.Raise(*data);
  clickEvent.Raise();
}

std::optional<TouchHandler::TouchData> TouchHandler::Follow(Vec2 point, float reach) {
  const Ray ray = Ray::Through(Camera(), point);
  const Node* surface = usePlane ? TouchPlane::Ins()->node : &Target();
  for (const RaycastHit& hit : TouchBox::RaycastAll(ray, reach)) {
    // Boxes in front of the surface are passed over and do not block the drag. With `sensitive` 2,
    // going from x = 1 to 1.5 reports a shift of 1.
    if (hit.object.Get() == surface) return TouchData{point, hit.point, (hit.point - touchPosition) * sensitive, ray};
  }
  return std::nullopt;
}

}  // namespace kivra
