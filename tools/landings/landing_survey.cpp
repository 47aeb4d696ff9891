/*
 * Drops balls on many boards at once and counts the slots they land in. Each lane owns one board
 * and reuses one ball: it loads the ball on the closed gate, opens the gate when the time is due,
 * and is free again when the bottom event reports the landing. `Drop` steps the application and
 * moves all lanes on after each step, while the event handlers fill the survey during the step.
 * Those handlers refer to locals of `Drop`, so the boards are destroyed before it returns.
 */
#include "landings/landing_survey.h"

#include <algorithm>
#include <map>
#include <span>

#include "engine/app/application.h"
#include "game/rounds/rules.h"
#include "game/rounds/scene/board_builder.h"
#include "game/shell/game_event.h"

namespace landings {
namespace {

/// Boards side by side, so that one physics step moves many balls. Each drops from one hole.
constexpr int kBoardsPerHole = 4;
// In the board's own units, before the root is scaled by 1 / `kPixelsPerUnit`. It must stay wide
// enough that balls of neighbouring boards never meet.
constexpr float kBoardSpacing = 2000;
/// As long as a round leaves a ball on the closed gate, and then some.
constexpr double kGateSeconds = 0.8;
// Gates are looked at once per step, so one can open up to a step later than its due time.
constexpr double kStep = 0.1;

constexpr std::span<const int> kLow = GameDefine::lowValueIndex;
constexpr std::span<const int> kHigh = GameDefine::highValueIndex;

// The two fixed kinds give the same slots each time, while the `Some` kinds make a new draw at
// each call. `Load` calls this once per ball, so no draw is shared between balls.
std::vector<int> LockedFor(Locks locks) {
  using namespace GameDefine;
  switch (locks) {
    case Locks::None: return {};
    case Locks::AllLow: return {kLow.begin(), kLow.end()};
    case Locks::AllHigh: return {kHigh.begin(), kHigh.end()};
    case Locks::SomeLow: return RoundRules::DrawSlots(kLow, Random::Range(lockLowCellAmountMin, lockLowCellAmountMax));
    case Locks::SomeHigh:
      return RoundRules::DrawSlots(kHigh, Random::Range(lockHighCellAmountMin, lockHighCellAmountMax));
  }
  return {};
}

/// One board and the ball that it drops again and again.
struct Lane {
  BoardParts board;
  int hole = 0;
  // Balls still to be loaded. The one on the board is no longer counted, since `Load` takes it
  // off.
  int left = 0;
  /// While the ball waits on the gate.
  double opensAt = 0;
  bool falling = false;

  Ball& TheBall() const { return *board.ballPools.front(); }

  void Load(double now, Locks locks) {
    // Every lock cell is set, on or off, so nothing remains of the locks of the drop before.
    const std::vector<int> locked = LockedFor(locks);
    for (int slot = 0; slot < kSlotCount; ++slot)
      board.listLockCell[slot]->node->SetActive(std::ranges::count(locked, slot) > 0);
    // The gate closes before the ball is placed, or the ball could fall through at once. Loaded at
    // 12.0, it is due for release at 12.8.
    board.gateObj->SetActive(true);
    board.PutAtHole(TheBall(), hole);
    opensAt = now + kGateSeconds;
    falling = false;
    --left;
  }

  void OpenGateWhenDue(double now) {
    if (falling || now < opensAt) return;
    board.gateObj->SetActive(false);
    // The watch starts with the release, because a ball resting on the closed gate would look like
    // a stuck one.
    TheBall().node->Get<BallRescue>()->Watch();
    falling = true;
  }
};

}  // namespace

// The numbers in these texts are written out, so they have to be changed together with the limits
// in `GameDefine`.
std::string_view Describe(Locks locks) {
  switch (locks) {
    case Locks::None: return "no slot locked";
    case Locks::AllLow: return "every low slot locked";
    case Locks::AllHigh: return "every high slot locked";
    case Locks::SomeLow: return "6 or 7 low slots locked";
    case Locks::SomeHigh: return "2 to 6 high slots locked";
  }
  return "";
}

int Survey::BallsFrom(int hole) const {
  const auto& slots = landed[hole];
  return std::accumulate(slots.begin(), slots.end(), 0);
}

int Survey::TopSlot(int hole) const {
  // In a tie the lowest slot wins, as `max_element` returns the first of equals. With no balls at
  // all this gives slot 0.
  return static_cast<int>(std::ranges::max_element(landed[hole]) - landed[hole].begin());
}

double Survey::TopShare(int hole) const {
  const int balls = BallsFrom(hole);
  // A hole that was left out of the survey has no balls, and gets 0 instead of a division by zero.
  return balls == 0 ? 0 : static_cast<double>(landed[hole][TopSlot(hole)]) / balls;
}

Survey Drop(Locks locks, int ballsPerHole, std::span<const int> holes) {
  Survey survey{.locks = locks};
  std::vector<Lane> lanes(holes.size() * kBoardsPerHole);
  // Finds the lane from the ball in an event. The pointers stay valid because `lanes` has its full
  // size from the start and never grows.
  std::map<const Node*, Lane*> laneOf;

  Node& root = Template("Landings", [&](Node& node) {
                 node.SetScale(1 / rounds_scene::kPixelsPerUnit);
                 for (int i = 0; i < std::ssize(lanes); ++i) {
                   Node& place = node.AddChild(Format("Board{}", i)).SetX(static_cast<float>(i) * kBoardSpacing);
                   lanes[i].board = rounds_scene::AddBoard(place, 1, 1);
                   // Lanes go round the holes: with seven holes, lane 9 is the second copy (`copy`
                   // 1) for the hole at index 2.
                   lanes[i].hole = holes[i % holes.size()];
                   // The first lanes of a hole take the balls that do not divide evenly.
                   const int copy = i / static_cast<int>(holes.size());
                   // For 10 balls on 4 boards, copies 0 and 1 take 3 and copies 2 and 3 take 2.
                   lanes[i].left = ballsPerHole / kBoardsPerHole + (copy < ballsPerHole % kBoardsPerHole ? 1 : 0);
                 }
               }).Instantiate();

  for (Lane& lane : lanes) {
    laneOf[lane.TheBall().node] = &lane;
    // A rescue does not end the drop: `falling` stays set and `left` is unchanged, so the ball
    // still gives one landing.
    lane.TheBall().node->Get<BallRescue>()->onRescued.Connect(root, [&survey] { ++survey.rescued; });
  }
  GameEvent::ballReachBottom->Connect(root, [&](int slot, Ref<Node> ball) {
    Lane& lane = *laneOf.at(ball.Get());
    ball->Get<BallRescue>()->StopWatching();
    ++survey.landed[lane.hole][slot];
    lane.falling = false;
    // A time below 0 marks the lane as free, ready for its next ball.
    lane.opensAt = -1;
  });

  Application& application = Application::Current();
  const auto busy = [](const Lane& lane) { return lane.falling || lane.opensAt >= 0; };
  for (Lane& lane : lanes) {
    if (lane.left > 0) lane.Load(Time::Now(), locks);
  }
  // Landings are reported during `Step`, and the pass after it reloads the freed lanes at once. So
  // the loop does not end early when all balls land in the same step while some are left to drop.
  while (std::ranges::any_of(lanes, busy)) {
    application.Step(kStep);
    const double now = Time::Now();
    for (Lane& lane : lanes) {
      if (busy(lane)) {
        lane.OpenGateWhenDue(now);
      } else if (lane.left > 0) {
        lane.Load(now, locks);
      }
    }
  }
  // Ends the connections that hold references to `survey` and `laneOf`. The step after it lets the
  // application run once without the boards before another survey builds its own.
  root.Destroy();
  application.Step(kStep);
  return survey;
}

}  // namespace landings
