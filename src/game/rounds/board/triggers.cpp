/*
 * A ball's tag carries its state from one handler to the next. Slot openings and droppers change
 * it from `Tags::kBall` to `Tags::kBallTouched`, and floors answer only to the second tag, so a
 * ball has to pass one of the former before a floor reports it. Walls push only balls still in
 * play, while pins react to whatever touches them. Walls and pins share one flash helper.
 */
#include "game/rounds/board/triggers.h"

#include "engine/physics/physics.h"
#include "game/rounds/board/tags.h"
#include "game/shell/game_event.h"
#include "game/shell/sound/sound_manager.h"

namespace {

constexpr float kFlashSeconds = 0.45f;
constexpr float kBlockerRiseSeconds = 0.3f;

/// False for anything but a ball in play.
bool TakeOutOfPlay(Node& ball) {
  if (ball.tag != Tags::kBall) return false;
  ball.tag = Tags::kBallTouched;
  return true;
}

float Draw(int min, int max) { return static_cast<float>(Random::Range(min, max)); }

/// `flashing.fade` is the light's only tween.
void Flash(const Ref<Image>& light, Flashing& flashing) {
  if (!light) return;
  // The last fade left the alpha at 0 and `putOut` switched the light off, so both are undone
  // before the fade starts again.
  light->color.a = 1;
  light->SetEnabled(true);
  if (flashing.fade.Restart()) return;
  // The callback is kept as long as it belongs to this light, and made anew only when it does not.
  if (!(flashing.putOut.GetOwner() == light)) flashing.putOut = {light, [light] { light->SetEnabled(false); }};
  flashing.fade = Tween::Fade(light, 0, kFlashSeconds).OnComplete(flashing.putOut);
}

}  // namespace

void BottomTrigger::OnTriggerEnter(Collider& other) {
  if (TakeOutOfPlay(*other.node)) GameEvent::ballReachBottom->Raise(indexHole, other.node);
}

void BottomDrop::OnTriggerEnter(Collider& other) {
  if (TakeOutOfPlay(*other.node)) other.Body()->AddForce({Draw(-300, 300), Draw(-100, 100)});
}

void GroundTrigger::OnTriggerEnter(Collider& other) {
  if (other.node->tag == Tags::kBallTouched) GameEvent::ballReachGround->Raise(indexHole, other.node);
}

void EdgeTrigger::OnTriggerEnter(Collider& other) {
  if (other.node->tag != Tags::kBall) return;
  // The sign mirrors the sideways push and the spin but not the second component: with `side` at
  // -1, draws of 160 and 155 push by (-160, 155).
  const auto inwards = static_cast<float>(side);
  other.Body()->AddForce({inwards * Draw(150, 170), Draw(150, 170)});
  other.Body()->AddTorque(inwards * Draw(30, 120));
  Flash(flash, flashing);
}

void CirclePin::OnTriggerEnter(Collider& other) {
  Flash(flash, flashing);
  // Only the last ball is remembered, so touches by balls A, A, B, A sound three times. The flash
  // comes before this check and so shows at all four.
  if (lastBallHit.Get() == other.node) return;
  lastBallHit = other.node;
  if (const auto sound = SoundManager::Existing()) sound->PlaySFX("BallDrop");
}

void LockCell::DisplayRedLine(bool isdisplay) {
  leftRedLine->SetActive(isdisplay);
  rightRedLine->SetActive(isdisplay);
}

void LockCell::OnEnable() {
  node->alpha = 0;
  Tween::Fade(node, 1, kBlockerRiseSeconds);
}
