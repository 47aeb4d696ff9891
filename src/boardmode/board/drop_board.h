#pragma once

#include <string>
#include <vector>

#include "boardmode/board/ball_count_ingame.h"
#include "boardmode/board/money_board.h"
#include "boardmode/board/slot_highlight.h"
#include "boardmode/flow/case_contents.h"

namespace Brevano {

/// The physical half of the mode: the holder sweeps, each tap drops a ball, and every ball ends in a money slot.
/// A ball that leaves this node's rectangle is lost, and is put into the nearest slot.
class DropBoard final : public Component {
 public:
  /// Counts since the application started.
  struct Tally {
    int dropped = 0;
    int rescued = 0;
  };

  /// Where a holder stands when a drop begins.
  Ref<Node> dropBallParent;
  /// The ends of the sweep.
  Ref<Node> dropBallLeft;
  Ref<Node> dropBallRight;
  SlotHighlight slots;
  /// From left to right.
  std::vector<Ref<MoneyBoard>> moneyBoards;

  /// The holder's scale at rest.
  float dropBallDefaultScale = 1;
  float dropBallPopScaleMultiplier = 1.15f;
  float dropBallPopScaleInDuration = 0.05f;
  float dropBallPopScaleOutDuration = 0.06f;
  /// The board takes no input through nodes that have this tag, or lie under one that has.
  std::string pointerBlockingTag = "GUI";

  /// Dropped since `Load`.
  int BallCount() const { return ballCount; }
  int BallsLeft() const { return load.count - ballCount; }
  const std::vector<Ref<Ball>>& BoardBalls() const { return boardBalls; }
  const Tally& GetTally() const { return tally; }

  void SetUpMoneyBoards(const RoundMoneyConfigs& set);
  /// Prepares a drop. `countChanged` is the event that this holder listens to.
  void Load(BallCountIngame& holder, BallLoad balls, const ChannelEvent<bool, int>& countChanged);
  /// Starts the sweep.
  void MoveDropBall();
  /// One frame of a drop that is open to the player.
  void Play();
  /// False when the holder is empty.
  bool DropBall();
  /// Holds the sweep and the balls. To be called every frame.
  void SetPaused(bool paused);
  /// Stops the sweep, takes the balls back and resets the slots.
  void Clear();

  void OnCreate() override;

 private:
  bool IsPointerBlocked() const;
  void BurstUnderPointer();
  void DropOnTap();
  void PopHolder();
  void RescueLostBalls();
  void ForgetPooledBalls();

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();

  Ref<BallCountIngame> currentBallCountIngame;
  const ChannelEvent<bool, int>* onCountChanged = nullptr;
  BallLoad load;
  int ballCount = 0;
  std::vector<Ref<Ball>> boardBalls;
  Tally tally;

  Tween prepareDropBallSeq;
  Tween dropBallPopSeq;
  double nextTapDropAllowedTime = 0;
  double nextGroundHitEffectAllowedTime = 0;
};

}  // namespace Brevano
