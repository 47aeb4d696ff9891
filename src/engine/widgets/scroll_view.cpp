/*
 * Moves a content node within its viewport by drag, wheel, glide or leftover speed. The offset
 * isn't stored but read from the content's position, and changes go through `SetOffset`, which
 * also calls `OnMoved`. A drag or glide first stops whatever else is moving the content. Once a
 * frame `OnLateFrame` tracks the speed of a drag or, when neither drag nor glide is active, lets
 * the content coast and spring back, then reports a changed offset.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/input/hit_area.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace engine {
namespace {

/// The share of its speed that a fling keeps after a second.
constexpr float kGlideRetention = 0.135f;
// A fling slower than this stops.
constexpr float kRestSpeed = 4;
// Content closer to its range than this counts as inside it.
constexpr float kRestDistance = 0.05f;
constexpr float kSpringSeconds = 0.1f;
/// How quickly the fling's speed follows the pointer's, a second.
constexpr float kSpeedTracking = 20;
constexpr float kStretchiness = 0.55f;
constexpr float kWheelStep = 160;
constexpr float kWheelSeconds = 0.15f;

/// Offsets grow as the content moves left and up.
constexpr Vec2 kOffsetDirection{-1, 1};

/// Gives way less and less, and never by more than the viewport.
float Stretched(float pull, float viewport) {
  // A pull of 100 in a viewport of 400 shows as 55 * 400 / 455, about 48. The early answer for 0
  // avoids dividing 0 by 0 in an empty viewport.
  return pull == 0 ? 0 : pull * kStretchiness * viewport / (std::abs(pull) * kStretchiness + viewport);
}

/// The pull that `Stretched` answers with `stretch`.
float PullFor(float stretch, float viewport) {
  // The lower bound of 1 keeps the divisor above 0 when the stretch reaches the viewport's size.
  return stretch == 0 ? 0 : stretch * viewport / (kStretchiness * std::max(viewport - std::abs(stretch), 1.f));
}

}  // namespace

Vec2 ScrollView::Offset() const {
  if (!content) return Vec2(0);
  const Rect view = Viewport().LocalRect();
  const Rect own = content->LocalRect();
  const Vec2 topLeft = content->LocalPosition() + Vec2(own.min.x, own.Max().y) * content->Scale();
  return (topLeft - Vec2(view.min.x, view.Max().y)) * kOffsetDirection;
}

void ScrollView::SetOffset(Vec2 offset) {
  if (!content) return;
  // Moves by the difference, so the content's anchors and pivot don't matter. Nothing is clamped
  // here, as an elastic drag has to go beyond the range.
  content->SetPosition(content->Position() + (offset - Offset()) * Axes() * kOffsetDirection);
  OnMoved();
}

Vec2 ScrollView::Range() const {
  // Content of 800 in a viewport of 300 can move by 500; content that fits can't move.
  return content ? glm::max(content->Size() * content->Scale() - Viewport().Size(), 0.f) : Vec2(0);
}

Vec2 ScrollView::Clamped(Vec2 offset) const { return glm::clamp(offset, Vec2(0), Range()); }

Vec2 ScrollView::NormalizedPosition() const {
  const Vec2 offset = Offset();
  const Vec2 range = Range();
  // Offsets grow downwards, but here 1 is the top and 0 the bottom.
  return {InverseLerp(0, range.x, offset.x), 1 - InverseLerp(0, range.y, offset.y)};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  StopMovement();
  SetOffset(Vec2(position.x, 1 - position.y) * Range());
}

void ScrollView::GlideTo(Vec2 offset, float seconds, Callback<float> onProgress) {
  StopMovement();
  const auto step = [this, from = Offset(), offset, onProgress](float t) {
    // The target is clamped at each step, since the content may change its size during the glide.
    SetOffset(Lerp(from, Clamped(offset), t));
    onProgress(t);
  };
  glide = Tween::Value(this, 0, 1, seconds, step).Ease(Ease::InOutSine).Unscaled();
}

Vec2 ScrollView::OffsetToCentre(const Node& item) const {
  const Vec2 centre = Viewport().WorldToLocal(item.WorldBounds().Centre());
  // An item 100 to the right of the viewport's centre adds 100 to the offset.
  return Clamped(Offset() + (Viewport().LocalRect().Centre() - centre) * kOffsetDirection);
}

void ScrollView::StopMovement() {
  velocity = Vec2(0);
  wheeling = false;
  glide.Kill();
}

Vec2 ScrollView::ToOffsetSpace(Vec2 screenPoint) const {
  return Viewport().WorldToLocal(Camera::Main().ScreenToWorld(screenPoint)) * kOffsetDirection;
}

void ScrollView::OnPotentialDrag(const PointerEvent&) {
  // A press stops a fling even if no drag follows.
  if (dragEnabled) velocity = Vec2(0);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (!dragEnabled || !content) return;
  StopMovement();
  dragging = true;
  const Vec2 inside = Clamped(Offset());
  const Vec2 stretch = Offset() - inside;
  const Vec2 view = Viewport().Size();
  // The distance between pointer and content, with the stretch turned back into the pull behind
  // it. Without that, content caught while springing back would jump at the first move.
  grip = inside + Vec2(PullFor(stretch.x, view.x), PullFor(stretch.y, view.y)) - ToOffsetSpace(event.position);
  onDragBegan.Raise();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging || !content) return;
  const Vec2 wanted = grip + ToOffsetSpace(event.position);
  const Vec2 inside = Clamped(wanted);
  const Vec2 pull = elastic ? wanted - inside : Vec2(0);
  const Vec2 view = Viewport().Size();
  SetOffset(inside + Vec2(Stretched(pull.x, view.x), Stretched(pull.y, view.y)));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  // An end without a running drag raises nothing.
  if (std::exchange(dragging, false)) onDragEnded.Raise();
}

void ScrollView::OnWheel(Vec2 notches) {
  if (!scrollEnabled || dragging) return;
  // Most mice have only the one wheel, so it also turns a view that scrolls sideways.
  const Vec2 step = vertical ? Vec2(notches.x, -notches.y) : Vec2(notches.x - notches.y, 0);
  // Quick notches add up from the last target: two from 0 lead to 320, however far the content has
  // come.
  wheelTarget = Clamped((wheeling && glide.IsActive() ? wheelTarget : Offset()) + step * kWheelStep);
  GlideTo(wheelTarget, kWheelSeconds);
  glide.Ease(Ease::OutQuad);
  // Set last, because `GlideTo` clears it through `StopMovement`.
  wheeling = true;
}

void ScrollView::OnCreate() { node->GetOrAdd<HitArea>(); }

void ScrollView::OnLateFrame() {
  const float seconds = Time::UnscaledDelta();
  if (!content || seconds <= 0) return;
  if (dragging) {
    const Vec2 speed = inertia ? (Offset() - lastOffset) / seconds : Vec2(0);
    // Smooths out uneven pointer steps: at 60 frames a second the speed moves a third of the way
    // to the newest one.
    velocity = Lerp(velocity, speed, Clamp01(seconds * kSpeedTracking));
  } else if (!glide.IsActive()) {
    Coast(seconds);
  }
  const Vec2 offset = Offset();
  // The stored offset is also what the next frame of a drag measures its speed from.
  if (std::exchange(lastOffset, offset) != offset) onScrolled.Raise(NormalizedPosition());
}

void ScrollView::OnDisable() {
  // Otherwise a drag cut short here would still count as running later.
  dragging = false;
  velocity = Vec2(0);
}

void ScrollView::Coast(float seconds) {
  const Vec2 offset = Offset();
  const Vec2 inside = Clamped(offset);
  velocity *= Axes();
  // Content at rest is left alone, which spares it the call to `OnMoved`.
  if (velocity == Vec2(0) && glm::length((offset - inside) * Axes()) < kRestDistance) return;
  const Vec2 next{CoastAlong(0, offset.x, inside.x, seconds), CoastAlong(1, offset.y, inside.y, seconds)};
  SetOffset(elastic ? next : Clamped(next));
}

float ScrollView::CoastAlong(int axis, float offset, float nearestEnd, float seconds) {
  float& speed = velocity[axis];
  const bool outside = std::abs(offset - nearestEnd) >= kRestDistance;
  // The spring takes over the fling's speed through the reference, so content runs past the end
  // smoothly before it returns.
  if (outside) return SmoothDamp(offset, nearestEnd, speed, kSpringSeconds, seconds);
  // The power makes the loss independent of the frame rate: 1000 falls to 135 after a second, in
  // however many steps.
  speed *= std::pow(kGlideRetention, seconds);
  if (!inertia || std::abs(speed) < kRestSpeed) speed = 0;
  return nearestEnd + speed * seconds;
}

}  // namespace engine
