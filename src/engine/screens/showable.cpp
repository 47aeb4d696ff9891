/*
 * Runs the show and hide of a node as a small state machine over one number, `presence`.
 * `BeginShow` and `Hide` set the state, raise the start event and call `Animate`, whose tween
 * feeds `SetPresence` and ends in `FinishShow` or `FinishHide`. Handlers may reverse the direction
 * at any start event, so the state is checked again after each.
 */
#include "engine/screens/showable.h"

#include "engine/input/hit_area.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

constexpr float kSmallestScale = 0.7f;
/// Scaled content is opaque by the time it is this far in.
constexpr float kOpaqueAt = 0.6f;

}  // namespace

void Showable::BeginShow() {
  if (state == State::Showing || state == State::Shown) return;
  const bool wasHidden = state == State::Hidden;
  state = State::Showing;
  animation.Kill();
  // Undoes the zero alpha from `OnCreate`, before `Animate` records the alpha to rest at. One
  // caught while hiding keeps its alpha and turns back from its present `presence`.
  if (wasHidden) node->alpha = 1;
  node->SetActive(true);
  if (backdrop) backdrop->GetOrAdd<HitArea>();
  if (state == State::Showing) onShowStarted.Raise();
  // A handler may have hidden it again, or moved the content to where it is to rest.
  if (state == State::Showing) Animate(1, showSeconds, &Showable::FinishShow);
}

void Showable::Hide() {
  if (IsShutToInput()) return;
  state = State::Hiding;
  animation.Kill();
  onHideStarted.Raise();
  if (state == State::Hiding) Animate(0, hideSeconds, &Showable::FinishHide);
}

void Showable::FinishShow() {
  state = State::Shown;
  ReturnToRest();
  onShowFinished.Raise();
}

void Showable::FinishHide() {
  state = State::Hidden;
  ReturnToRest();
  node->SetActive(false);
  onHideFinished.Raise();
}

void Showable::OnPointerClick(const PointerEvent& event) {
  if (hideOnBackdropTap && backdrop && event.hit == backdrop && !IsOverPanel(event.position)) Hide();
}

bool Showable::IsOverPanel(Vec2 screenPoint) const {
  // Content as large as the backdrop is no panel, or no tap could ever land outside it. The caller
  // has checked that `backdrop` is set.
  const bool isPanel = content && content->Size() != backdrop->Size();
  return isPanel && content->WorldBounds().Contains(Camera::Main().ScreenToWorld(screenPoint));
}

void Showable::OnCreate() {
  // Keeps the node unseen until `OnFirstFrame` deactivates it or a show begins.
  if (!IsVisible()) node->alpha = 0;
}

void Showable::OnFirstFrame() {
  if (!IsVisible()) node->SetActive(false);
}

void Showable::Animate(float to, float seconds, void (Showable::*finish)()) {
  // Taken only when unknown: a hide that interrupts a show would otherwise record a half-moved
  // pose as the resting one.
  if (!rest) rest = {Moved().Position(), Moved().Scale(), Moved().alpha};
  if (transition == Transition::None) seconds = 0;
  SetPresence(seconds > 0 ? presence : to);
  const Ease showEase = transition == Transition::Scale ? Ease::OutBack : Ease::OutCubic;
  animation = Tween::Value(this, presence, to, seconds, [this](float value) { SetPresence(value); })
                  .Ease(to > 0 ? showEase : Ease::InQuad)
                  .Unscaled()
                  .OnComplete({this, finish});
}

void Showable::SetPresence(float value) {
  presence = value;
  if (backdrop) backdrop->alpha = Clamp01(presence);
  Node& moved = Moved();
  switch (transition) {
    case Transition::None:
    case Transition::Fade: moved.alpha = rest->alpha * Clamp01(presence); break;
    case Transition::Scale:
      // At a presence of 0.3 the alpha is 0.3 / 0.6 = half of its resting value and the scale 0.7
      // + 0.3 * 0.3 = 0.79 of its own. `OutBack` passes 1 on its way, which the alpha clamps and
      // the scale follows.
      moved.alpha = rest->alpha * Clamp01(presence / kOpaqueAt);
      // A backdrop that is scaled with the rest would bare the screen's edges.
      if (content || !backdrop) moved.SetScale(rest->scale * Lerp(kSmallestScale, 1.f, presence));
      break;
    // The node goes back to rest first because `SlideAway` measures from where it stands.
    default: moved.SetPosition(rest->position); moved.SetPosition(rest->position + SlideAway() * (1 - presence));
  }
}

/// From where the moved node stands to just off the screen.
Vec2 Showable::SlideAway() const {
  const Affine toParent = Moved().Parent()->ToWorld().Inverse();
  const Rect screen = (toParent * Camera::Main().ScreenToWorld()).Bounds({Vec2(0), Screen::Size()});
  const Rect own = toParent.Bounds(Moved().WorldBounds());
  // With a screen from 0 to 800 and a node from 100 to 300, backwards is 0 - 300 = -300 and
  // forwards 800 - 100 = 700; either just clears the edge.
  const Vec2 backwards = screen.min - own.Max();
  const Vec2 forwards = screen.Max() - own.min;
  if (transition == Transition::SlideLeft) return {backwards.x, 0};
  if (transition == Transition::SlideRight) return {forwards.x, 0};
  return {0, transition == Transition::SlideTop ? forwards.y : backwards.y};
}

void Showable::ReturnToRest() {
  // Presence 1 restores the resting pose, but the value reached is kept, so a show after a hide
  // starts from 0. `rest` is cleared last, as `SetPresence` reads it.
  const float reached = presence;
  SetPresence(1);
  presence = reached;
  rest.reset();
}

}  // namespace engine
