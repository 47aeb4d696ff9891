/*
 * Turns pointer callbacks into button events and clicks, and shrinks the node while it is drawn
 * pressed. Pointer up moves `pressed` into `clickable`, which the click handler tests, so up must
 * arrive before click. The late frame applies the sunk scale and the end of the frame takes it off
 * again.
 */
#include "engine/widgets/button.h"

#include "engine/base/services.h"
#include "engine/input/hit_area.h"
#include "engine/screens/messages.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr float kSinkSeconds = 0.05f;
constexpr float kRiseSeconds = 0.12f;

AppLocal<Signal<const ButtonEvent&>> anyEvent;

}  // namespace

Signal<const ButtonEvent&>& Button::AnyEvent() { return *anyEvent; }

void Button::Click() {
  const ButtonEvent event{ButtonEvent::Kind::Click, category, Name()};
  for (const std::string& name : std::vector(gameEvents)) GameEvents::Send(name);
  onClick.Raise();
  anyEvent->Raise(event);
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  pressed = true;
  anyEvent->Raise({ButtonEvent::Kind::Down, category, Name()});
}

void Button::OnPointerUp(const PointerEvent&) {
  clickable = std::exchange(pressed, false);
  if (clickable) anyEvent->Raise({ButtonEvent::Kind::Up, category, Name()});
}

void Button::OnPointerClick(const PointerEvent&) {
  if (clickable && interactable) Click();
}

void Button::OnCreate() { node->GetOrAdd<HitArea>(); }

void Button::OnLateFrame() {
  if (dimmed == interactable) ShowInteractable();
  if (pressed || depth > 0) Sink();
}

void Button::OnEndOfFrame() { RestoreScale(); }

void Button::OnDisable() {
  // Must run before `depth` is cleared, because the sunk scale it compares with is recomputed from
  // `depth`.
  RestoreScale();
  pressed = false;
  depth = 0;
}

void Button::ShowInteractable() {
  dimmed = !interactable;
  if (dimmed) {
    // A lower alpha is kept, and only one that still equals `disabledAlpha` goes back to 1 later.
    node->alpha = std::min(node->alpha, disabledAlpha);
  } else if (node->alpha == disabledAlpha) {
    node->alpha = 1;
  }
}

// The node is only smaller while it is drawn, so tweens and taps never see the change.
void Button::Sink() {
  // With a delta of 0.01 s, a press adds 0.2 and a release takes off about 0.083.
  depth = Clamp01(depth + Time::UnscaledDelta() / (pressed ? kSinkSeconds : -kRiseSeconds));
  scaleBeforeDrawing = node->Scale();
  node->SetScale(SunkScale());
}

Vec2 Button::SunkScale() const { return *scaleBeforeDrawing * Lerp(1.f, pressedScale, depth); }

void Button::RestoreScale() {
  // A scale that something else set since `Sink` no longer matches and is left alone.
  if (scaleBeforeDrawing && node->Scale() == SunkScale()) node->SetScale(*scaleBeforeDrawing);
  scaleBeforeDrawing.reset();
}

}  // namespace engine
