/*
 * Runs one drop on the board. `Load` sets the holder and its balls, `MoveDropBall` starts the
 * sweep, `Play` handles each open frame, and `Clear` ends it all. A dropped ball stays in
 * `boardBalls` until it is found inactive, which is how the board learns that it went back to the
 * pool. Balls that get lost are handed to a money slot directly, so each can still score.
 */
#include "boardmode/board/drop_board.h"

#include "boardmode/sound/sound_manager.h"
#include "core/extensions/list_ext.h"
#include "core/pools/pool_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/raycast.h"

namespace Brevano {
namespace {

using kivra::PoolSystem;

/// Between two drops, and between two bursts under the finger. Six frames of 1/60 s must be enough.
constexpr double kCooldown = 0.1 - 1e-6;
constexpr float kBurstSeconds = 0.5f;
constexpr Vec2 kFloorBurstOffset{0, -0.1f};
constexpr float kHolderVanishSeconds = 0.2f;
constexpr float kShortestSweep = 0.02f;

}  // namespace

void DropBoard::OnCreate() {
  gameEventSO->OnBallReachGround.Connect(this, [this](Node& ball) {
    gameConfigSO->PlayGroundHitEffect(ball.WorldPosition() + kFloorBurstOffset, kBurstSeconds);
  });
}

void DropBoard::SetUpMoneyBoards(const RoundMoneyConfigs& set) {
  // `at` throws if the set has fewer entries than there are boards; surplus entries are ignored.
  for (std::size_t i = 0; i < moneyBoards.size(); ++i) moneyBoards[i]->Setup(set.roundMoneyConfigs.at(i));
}

void DropBoard::Load(BallCountIngame& holder, BallLoad balls, const ChannelEvent<bool, int>& countChanged) {
  currentBallCountIngame = holder;
  // Only the address is kept, so the event must outlive the drop.
  onCountChanged = &countChanged;
  load = balls;
  ballCount = 0;
  slots.Reset();
}

void DropBoard::MoveDropBall() {
  const Ref<Node> holder = currentBallCountIngame->node;
  const float startX = holder->WorldPosition().x;
  const float leftX = dropBallLeft->WorldPosition().x;
  const float rightX = dropBallRight->WorldPosition().x;
  const float seconds = std::max(gameConfigSO->ballPrepareMoveTime, kShortestSweep);
  // Passes on the mean speed of the faster leg. The first leg has half the time, hence the doubled
  // distance: with ends at -2 and 2, a start at 1 and 1 s, the legs give 6 and 4, so 6 is used.
  slots.BeginSweep(startX, std::max(2 * std::abs(leftX - startX), rightX - leftX) / seconds);

  prepareDropBallSeq.Kill();
  prepareDropBallSeq = Tween::MoveX(holder, leftX, seconds / 2).Ease(Ease::InOutSine).OnComplete(this, [=, this] {
    // The endless leg takes the place of the first one in the same member, so pausing and killing
    // act on whichever leg is running.
    prepareDropBallSeq =
        Tween::MoveX(holder, rightX, seconds).Ease(Ease::InOutSine).Loops(Tween::kForever, LoopType::Yoyo);
  });
}

void DropBoard::SetPaused(bool paused) {
  paused ? prepareDropBallSeq.Pause() : prepareDropBallSeq.Play();
  ForgetPooledBalls();
  for (const Ref<Ball>& ball : boardBalls) paused ? ball->Pause() : ball->Play();
}

void DropBoard::Play() {
  BurstUnderPointer();
  // The slots are brought up to the holder's present place before a tap is handled, because
  // `DropBall` asks them where to drop.
  slots.Update(currentBallCountIngame->node->WorldPosition().x, boardBalls);
  DropOnTap();
  RescueLostBalls();
}

bool DropBoard::IsPointerBlocked() const {
  // Without a tag nothing blocks the pointer.
  if (pointerBlockingTag.empty()) return false;
  for (const Ref<Node>& hit : RaycastGraphics(Input::PointerPosition())) {
    // Climbs from the node that was hit to the root, so tagging a panel covers everything inside
    // it.
    for (const Node* each = hit.Get(); each; each = each->Parent()) {
      if (each->tag == pointerBlockingTag) return true;
    }
  }
  return false;
}

void DropBoard::BurstUnderPointer() {
  const bool isDownOrDragging = Input::Phase() == TouchPhase::Began || Input::Phase() == TouchPhase::Moved;
  if (!isDownOrDragging || Time::Now() < nextGroundHitEffectAllowedTime || IsPointerBlocked()) return;
  gameConfigSO->PlayTouchHitEffect(Camera::Main().ScreenToWorld(Input::PointerPosition()), kBurstSeconds);
  nextGroundHitEffectAllowedTime = Time::Now() + kCooldown;
}

void DropBoard::DropOnTap() {
  if (!Input::PointerWentDown() || Time::Now() < nextTapDropAllowedTime || IsPointerBlocked()) return;
  // The cooldown starts only after a real drop; a tap on an empty holder does not delay the next
  // one.
  if (DropBall()) nextTapDropAllowedTime = Time::Now() + kCooldown;
}

bool DropBoard::DropBall() {
  if (BallsLeft() <= 0) return false;
  PlaySfx("buttonClick");
  ++ballCount;
  ++tally.dropped;

  Vec2 start = currentBallCountIngame->node->WorldPosition();
  // The ball starts from the slot when one is offered, otherwise from the holder itself.
  if (const Ref<Slot> slot = slots.TakeDropSlot(start.x)) start = slot->node->WorldPosition();

  // Must come before the pool is asked. The pool may hand out a ball that is still listed here,
  // and once active again it would stay in the list twice.
  ForgetPooledBalls();
  Ball& ball = *boardBalls.emplace_back(PoolSystem::RequireObject<Ball>(gameConfigSO->ballPrefab));
  // `Vanish` leaves a ball at scale 0, so the scale is restored. The place is set before `Setup`,
  // which remembers it.
  ball.node->SetScale(1).SetWorldPosition(start);
  ball.Setup(load.isGreen);
  ball.DropBall();

  PopHolder();
  if (BallsLeft() == 0) {
    prepareDropBallSeq.Kill();
    slots.EndSweep();
    currentBallCountIngame->DoShow(false, kHolderVanishSeconds, dropBallDefaultScale);
  }
  // Raised after the count has gone up, so listeners get what is left: the first drop of a load of
  // 3 reports 2.
  onCountChanged->Raise(load.isGreen, BallsLeft());
  return true;
}

void DropBoard::PopHolder() {
  // Each pop starts from the resting scale, so quick taps do not add up. With the defaults it
  // peaks at 1.15.
  Node& holder = currentBallCountIngame->node->SetScale(dropBallDefaultScale);
  const float popped = dropBallDefaultScale * dropBallPopScaleMultiplier;
  dropBallPopSeq.Kill();
  dropBallPopSeq =
      Tween::Sequence(holder)
          .Append(Tween::Scale(holder, popped, dropBallPopScaleInDuration).Ease(Ease::OutSine))
          .Append(Tween::Scale(holder, dropBallDefaultScale, dropBallPopScaleOutDuration).Ease(Ease::InSine));
}

/// A drop ends only when every ball has scored, so none may be left behind.
void DropBoard::RescueLostBalls() {
  const Rect bounds = node->WorldBounds();
  for (const Ref<Ball>& ball : boardBalls) {
    const Vec2 position = ball->node->WorldPosition();
    // Scored balls are left alone even outside the bounds. The others are rescued when they leave
    // the rectangle or have missed the slots inside it.
    if (ball->HasScored() || (bounds.Contains(position) && !ball->HasMissedTheSlots())) continue;

    // Only the horizontal distance counts, so a ball goes to the slot nearest to its column
    // however high or low it is.
    const Ref<MoneyBoard> nearest = ListExt::MinBy(
        moneyBoards, [&](const Ref<MoneyBoard>& slot) { return std::abs(slot->node->WorldPosition().x - position.x); });
    ball->node->SetWorldPosition(nearest->node->WorldPosition());
    ball->rigidbody->SetVelocity(Vec2(0));
    ++tally.rescued;
    // Scores the ball without waiting for a collision. Should the slot's trigger fire afterwards,
    // `Receive` ignores a ball that has scored.
    nearest->Receive(*ball);
  }
}

/// The money slots give balls back by themselves.
void DropBoard::ForgetPooledBalls() {
  std::erase_if(boardBalls, [](const Ref<Ball>& ball) { return !ball->node->IsActiveSelf(); });
}

void DropBoard::Clear() {
  prepareDropBallSeq.Kill();
  dropBallPopSeq.Kill();
  load = {};
  ballCount = 0;
  slots.Reset();
  // Balls already in the pool are dropped from the list first, so the next line does not return
  // them a second time.
  ForgetPooledBalls();
  for (const Ref<Ball>& ball : std::exchange(boardBalls, {})) PoolSystem::ReturnObject(Ref<Node>(ball->node));
  for (const Ref<MoneyBoard>& slot : moneyBoards) slot->ResetState();
}

}  // namespace Brevano
