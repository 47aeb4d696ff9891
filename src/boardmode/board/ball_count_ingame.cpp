/*
 * Shows a ball holder's colour and count, and animates its appearance, flight and disappearance.
 * The count arrives by event, while the board moves the node and asks for the animations.
 */
#include "boardmode/board/ball_count_ingame.h"

#include "ui/kit/effects.h"

namespace Brevano {

void BallCountIngame::OnCreate() {
  gameEventSO->OnBallCountChanged.Connect(this, &BallCountIngame::OnBallCountChanged);
}

// Does not call the base version, so this holder listens to the additional count alone and is not
// changed by the main one.
void AdditionalBallCountIngame::OnCreate() {
  gameEventSO->OnAdditionalBallCountChanged.Connect(this, &BallCountIngame::OnBallCountChanged);
}

void BallCountIngame::OnBallCountChanged(bool green, int count) {
  isGreen = green;
  ballCount = count;
  ballCountText->SetText(std::to_string(count));
  ballCountImage->sprite = gameConfigSO->BallSprite(green);
  glow->color = kit::GlowOf(green ? kit::BallColor::Green : kit::BallColor::Red);
}

void BallCountIngame::DoShow(bool isShow, float duration, float scale, Callback<> onComplete) {
  motion.Kill();
  arrow->SetActive(false);
  if (duration == 0) {
    node->SetActive(isShow);
    return onComplete();
  }
  // The node is switched on even for hiding, or the shrinking would not be seen.
  node->SetActive(true).SetScale(isShow ? 0 : scale);
  motion = Tween::Scale(node, isShow ? scale : 0, duration).Ease(Ease::InOutSine).OnComplete(std::move(onComplete));
}

void BallCountIngame::AppearBall(Vec2 position, Callback<> onComplete) {
  constexpr float kFlightSeconds = 0.5f;
  // A ball that was gathered at the last moment may still be squashing the holder.
  Tween::KillAll(node);
  motion = Tween::Sequence(node)
               .Append(Tween::Move(node, position, kFlightSeconds).Ease(Ease::InOutSine))
               .Join(Tween::Scale(node, 1, kFlightSeconds).Ease(Ease::InOutSine))
               .OnComplete(this, [this, onComplete] {
                 arrow->SetActive(true);
                 gameEventSO->OnBallAppear.Raise();
                 onComplete();
               });
}

}  // namespace Brevano
