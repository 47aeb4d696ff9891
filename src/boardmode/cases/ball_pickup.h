#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "boardmode/board/ball_count_ingame.h"
#include "boardmode/cases/rules/ball_arcs.h"
#include "boardmode/cases/ui_ball_effect.h"
#include "boardmode/cases/ui_case.h"

namespace Brevano {

/// A case to empty, and how.
struct BallLaunch {
  Ref<UICase> valiCase;
  /// Counts on from what it shows.
  Ref<BallCountIngame> holder;
  float holderScale = 1;
  /// Asked for each ball, which stands in the case at scale 0.
  std::function<BallArc(const UIBallEffect&)> drawArc;
  Callback<> onBallLeft;
  /// Once, when all the green balls of this case are in the holder and no ball waits.
  Callback<> onGathered;
};

/// Throws the balls of opened cases onto the screen, under its node, and brings them to their holders. Red balls go by
/// themselves. Green ones wait for the finger, or until the player has left them alone for a while.
class BallPickup final : public Component {
 public:
  /// From the latest landing.
  static constexpr float PendingBallAutoCollectTimeoutSeconds = 5;

  /// Whether the hand points at the waiting balls.
  bool showsHand = true;

  /// The returned tween ends when all green balls have landed, or all red ones have reached the holder.
  Tween Launch(BallLaunch launch);
  int WaitingCount() const { return static_cast<int>(pendingBallCollectActions.size()); }
  void AutoCollectPendingBalls();
  /// Freezes the balls where they are: none reaches a holder after this.
  void ClearBallCollectState();

  void OnFrame() override;

 private:
  struct Emptying : BallLaunch {
    int currentValiCaseBallCount = 0;
    int remainingBallsToCollect = 0;
    bool isChooseCaseDoneInvoked = false;
  };
  using Source = std::shared_ptr<Emptying>;

  struct WaitingBall {
    Ref<UIBallEffect> ball;
    Source source;
  };

  Tween FlyOut(Ref<UIBallEffect> ball, const Source& source);
  Tween FlyToHolder(Ref<UIBallEffect> ball, const Source& source);
  void StartWaiting(WaitingBall waiting);
  void Collect(const WaitingBall& waiting);
  void CollectWhere(const std::function<bool(const UIBallEffect&)>& isPicked);
  void TryCollectBallByPointerDrag();

  void SchedulePendingBallAutoCollectTimeout();
  void StopPendingBallAutoCollectTimeout() { pendingBallCollectTimeoutTween.Kill(); }
  void DoRandomHandBallTut();
  void HideHand();

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();

  /// A ball leaves this list as it is collected, so it cannot be collected twice.
  std::vector<WaitingBall> pendingBallCollectActions;
  Tween pendingBallCollectTimeoutTween;
  /// The ball that the hand points at, until `handSeq` ends.
  Ref<UIBallEffect> currentBallEffect;
  Tween handSeq;
};

}  // namespace Brevano
