/*
 * Shows a hand that presses in an endless tween loop until Hide stops it, with the touch effect
 * fired from inside the loop.
 */
#include "boardmode/widgets/tutorial_hand.h"

namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kPressSeconds = 0.5f;
constexpr float kRestSeconds = 1;

}  // namespace

void TutorialHand::Show(Vec2 position) {
  node->SetWorldPosition(position).SetActive(true);
  // A sequence killed in the middle of a press leaves the hand shrunk, so each show starts from
  // the original scale.
  handSprite->SetScale(originalScale);
  touchSeq.Kill();
  // One round takes 2 seconds, and the effect plays at 0.5, when the hand is smallest.
  touchSeq = Tween::Sequence(this)
                 .Append(Tween::Scale(handSprite, originalScale * kPressedScale, kPressSeconds).Ease(Ease::InOutSine))
                 .AppendCallback([this] { PlayTouchEffect(); })
                 .Append(Tween::Scale(handSprite, originalScale, kPressSeconds).Ease(Ease::InOutSine))
                 .AppendInterval(kRestSeconds)
                 .Loops(Tween::kForever);
}

void TutorialHand::Hide() {
  node->SetActive(false);
  StopTouchEffect();
  touchSeq.Kill();
}

void TutorialHand::SetTouchEffect(bool active, Vec2 position) {
  touchFx->node->SetWorldPosition(position);
  SetTouchEffect(active);
}

void TutorialHand::StopAndPlayTouchEffect() {
  StopTouchEffect();
  PlayTouchEffect();
}
