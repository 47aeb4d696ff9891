/*
 * Empties a case by throwing its balls out one after another and then bringing each to a counter.
 * Launch builds the flights; a red one runs straight on to the holder, while a green one ends in
 * the pending list, from which a held pointer or the timeout collects it. The balls of one launch
 * share an Emptying record, kept alive by their callbacks, that tracks how many have yet to leave
 * and how many have yet to arrive.
 */
#include "boardmode/cases/ball_pickup.h"

#include "boardmode/cases/motion.h"
#include "boardmode/sound/sound_manager.h"
#include "core/pools/pool_system.h"
#include "engine/input/input.h"

namespace Brevano {
namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kRedBallRest = 0.5f;
constexpr float kGlowFadeOut = 0.2f;
constexpr float kHandSeconds = 3;

void ShowBallsLeft(UICase& valiCase, int balls) {
  valiCase.UpdateBallText(balls);
  if (balls == 0) Smooth(Tween::Scale(valiCase.container, 0, 0.1f));
}

}  // namespace

Tween BallPickup::Launch(BallLaunch launch) {
  const UICase& valiCase = *launch.valiCase;
  const int count = valiCase.BallCount();
  const auto source = std::make_shared<Emptying>(Emptying{launch, count, count});

  const Tween flights = Tween::Sequence(this);
  for (const float delay : LaunchDelays(*gameConfigSO, count)) {
    const auto ball = kivra::PoolSystem::RequireObject<UIBallEffect>(gameConfigSO->ballEffectPrefab);
    ball->Setup(valiCase.IsGreen);
    ball->node->SetParent(node, /*keepWorld=*/false);
    ball->node->SetScale(0).SetWorldPosition(valiCase.node->WorldPosition());

    const Tween flight = FlyOut(ball, source);
    if (valiCase.IsGreen) {
      flight.AppendCallback([this, ball, source] { StartWaiting({ball, source}); });
    } else {
      flight.AppendInterval(kRedBallRest).Append(FlyToHolder(ball, source));
    }
    flights.Insert(delay, flight);
  }
  return flights;
}

Tween BallPickup::FlyOut(Ref<UIBallEffect> ball, const Source& source) {
  // The arc is worked out while the sequence is being built, but the case's count drops only when
  // the flight starts.
  const BallArc arc = source->drawArc(*ball);
  Node& flier = *ball->node;
  const auto leaveCase = [ball, source] {
    ShowBallsLeft(*source->valiCase, --source->currentValiCaseBallCount);
    ball->SetGlow(true, 0.15f);
    source->onBallLeft();
    PlaySfx("ballHit2");
  };
  return Tween::Sequence(this)
      .AppendCallback(leaveCase)
      .Append(Tween::Path(flier, {arc.apex, arc.landing}, kFlightSeconds, arc.pathType).Ease(Ease::Linear))
      .Join(Smooth(Tween::Scale(flier, 1, 0.2f)))
      .Append(Tween::Move(flier, arc.bounce, 0.07f).Ease(Ease::OutQuad))
      .Append(Tween::Move(flier, arc.landing, 0.12f).Ease(Ease::InQuad))
      .AppendCallback([ball] { ball->SetGlow(false, kGlowFadeOut); })
      .AppendInterval(kGlowFadeOut);
}

Tween BallPickup::FlyToHolder(Ref<UIBallEffect> ball, const Source& source) {
  BallCountIngame& holder = *source->holder;
  const auto arrive = [ball, source] {
    // The holder's count is read on arrival, not at launch, so balls from several cases can add to
    // the same holder.
    const int currentBallCount = source->holder->BallCount() + 1;
    source->holder->OnBallCountChanged(source->valiCase->IsGreen, currentBallCount);
    --source->remainingBallsToCollect;
    kivra::PoolSystem::ReturnObject(ball->node);
  };
  // The end scale cancels the picture's own: a picture scaled 0.5 needs a ball scale of 2 to
  // arrive at 1.
  return Tween::Sequence(this)
      .Append(Smooth(Tween::Move(ball->node, holder.BallCountImage().node->WorldPosition(), kFlightSeconds)))
      .Join(Smooth(Tween::Scale(ball->node, 1 / ball->BallImage().node->Scale().x, kFlightSeconds)))
      .AppendCallback(arrive)
      .Append(Squash(*holder.node, Vec2(source->holderScale), 0.95f));
}

void BallPickup::StartWaiting(WaitingBall waiting) {
  waiting.ball->UIButton().interactable = true;
  pendingBallCollectActions.push_back(std::move(waiting));
  SchedulePendingBallAutoCollectTimeout();
}

void BallPickup::SchedulePendingBallAutoCollectTimeout() {
  // Each landing starts the five seconds afresh, so one ball's old timer cannot sweep up a ball
  // that has just landed.
  StopPendingBallAutoCollectTimeout();
  pendingBallCollectTimeoutTween =
      Tween::DelayedCall(this, PendingBallAutoCollectTimeoutSeconds, [this] { AutoCollectPendingBalls(); });
}

void BallPickup::OnFrame() {
  if (pendingBallCollectActions.empty()) return;
  TryCollectBallByPointerDrag();
  if (showsHand) DoRandomHandBallTut();
}

void BallPickup::TryCollectBallByPointerDrag() {
  if (!Input::PointerIsHeld()) return;
  CollectWhere([](const UIBallEffect& ball) { return ball.IsPointerOverBall(Input::PointerPosition()); });
}

void BallPickup::AutoCollectPendingBalls() {
  CollectWhere([](const UIBallEffect&) { return true; });
}

void BallPickup::CollectWhere(const std::function<bool(const UIBallEffect&)>& isPicked) {
  // Collect runs while the list is being compacted, so neither it nor the test may add or remove
  // entries.
  std::erase_if(pendingBallCollectActions, [&](const WaitingBall& waiting) {
    if (!waiting.ball) return true;
    if (!isPicked(*waiting.ball)) return false;
    Collect(waiting);
    return true;
  });
  if (pendingBallCollectActions.empty()) StopPendingBallAutoCollectTimeout();
}

void BallPickup::Collect(const WaitingBall& waiting) {
  PlaySfx("buttonClick");
  waiting.ball->UIButton().interactable = false;
  waiting.ball->SetGlow(true, 0.1f);
  if (waiting.ball == currentBallEffect) HideHand();

  // The count falls on arrival, before the squash, so two flights may both end with it at 0; the
  // flag lets only the first report. A flight that ends while other balls wait reports nothing,
  // even if its own case is done.
  FlyToHolder(waiting.ball, waiting.source).OnComplete(this, [this, source = waiting.source] {
    if (source->remainingBallsToCollect > 0 || WaitingCount() > 0) return;
    if (!std::exchange(source->isChooseCaseDoneInvoked, true)) source->onGathered();
  });
}

void BallPickup::DoRandomHandBallTut() {
  // While the hand's sequence runs it keeps to its ball; after three seconds HideHand ends it and
  // a later frame draws again.
  if (handSeq.IsActive() || pendingBallCollectActions.empty()) return;
  currentBallEffect = pendingBallCollectActions[Random::Cosmetic().Range(0, WaitingCount())].ball;
  gameEventSO->ShowTutorialHand.Raise(currentBallEffect->node->WorldPosition());
  handSeq = Tween::Sequence(this).AppendInterval(kHandSeconds).OnComplete({this, &BallPickup::HideHand});
}

void BallPickup::HideHand() {
  handSeq.Kill();
  currentBallEffect = nullptr;
  gameEventSO->HideTutorialHand.Raise();
}

void BallPickup::ClearBallCollectState() {
  // The flights, the timeout and the hand's timer all belong to this component, so one call stops
  // them, including callbacks still to come.
  Tween::KillAll(this);
  pendingBallCollectActions.clear();
}

}  // namespace Brevano
