/*
 * Drops balls through the board with real physics and checks where they land, how long they take
 * and what happens to stuck or lost ones. Release lines balls up behind the gate and opens it, the
 * ballReachBottom handler records slot and time, and Land steps the app until enough balls have
 * arrived. The handler and Land share releasedAt, so Release must set it before the first landing.
 * The last test leaves the fixture aside and uses the landing survey.
 */
#include <cstdlib>
#include <iostream>
#include <set>

#include "engine/physics/physics.h"
#include "game/rounds/board/tags.h"
#include "game/rounds/board/triggers.h"
#include "game/rounds/rules.h"
#include "game/rounds/scene/board_builder.h"
#include "game/shell/game_event.h"
#include "landings/landing_survey.h"
#include "support/engine_test.h"

namespace {

using Slots = std::vector<int>;

const Slots kLow(GameDefine::lowValueIndex.begin(), GameDefine::lowValueIndex.end());
const Slots kHigh(GameDefine::highValueIndex.begin(), GameDefine::highValueIndex.end());
const std::vector<int> kEveryHole{0, 1, 2, 3, 4, 5, 6};

/// The game's board with nothing round it.
class PinBoard : public EngineTest {
 protected:
  // The board is scaled from pixels to physics units, and its pool holds seven balls, enough for
  // one at each entry of kEveryHole. The handlers are connected to the root of the board.
  void SetUp() override {
    EngineTest::SetUp();
    Node& root = Template("Board", [&](Node& node) {
                   board = rounds_scene::AddBoard(node.SetScale(1 / rounds_scene::kPixelsPerUnit), 1, 7);
                 }).Instantiate();
    GameEvent::ballReachBottom->Connect(root, [this](int slot, Ref<Node> ball) {
      // The watch ends with the landing, so that a counted ball is not put back and counted again.
      ball->Get<BallRescue>()->StopWatching();
      landed.push_back(slot);
      seconds.push_back(Time::Now() - releasedAt);
    });
    for (const auto& ball : board.ballPools)
      ball->node->Get<BallRescue>()->onRescued.Connect(root, [this] { ++rescues; });
  }

  // Sets the cells both ways, so locks of an earlier drop are cleared; an empty list opens all
  // slots.
  void Lock(const Slots& locked) {
    for (int i = 0; i < GameDefine::kSlotCount; ++i)
      board.listLockCell[i]->node->SetActive(std::ranges::count(locked, i) > 0);
  }

  // Expects no more holes than the pool has balls. An active gate holds the balls, so it must be
  // closed before they are placed.
  void Release(const std::vector<int>& holes) {
    landed.clear();
    board.gateObj->SetActive(true);
    for (const auto& ball : board.ballPools) ball->node->SetActive(false);
    for (std::size_t i = 0; i < holes.size(); ++i) {
      board.PutAtHole(*board.ballPools[i], holes[i]);
      // Gives a ball time to clear the hole before the next is put at the same one. Only
      // neighbours in the list are compared: {4, 4, 4} waits twice here, {2, 3, 2} not at all.
      if (i + 1 < holes.size() && holes[i + 1] == holes[i]) Run(0.8);
    }
    Run(0.8);
    board.gateObj->SetActive(false);
    releasedAt = Time::Now();
    // Watching starts after the gate opens, so that balls resting behind it are not taken for
    // stuck ones.
    for (std::size_t i = 0; i < holes.size(); ++i) Rescue(i).Watch();
  }

  // Gives up 60 seconds after releasedAt, and then returns the shorter list with a failed check.
  // Without a Release, releasedAt is 0 and the limit is the clock itself.
  Slots Land(std::size_t count) {
    while (landed.size() < count && Time::Now() < releasedAt + 60) Run(0.1);
    EXPECT_EQ(landed.size(), count);
    return landed;
  }

  Slots Drop(const std::vector<int>& holes) {
    Release(holes);
    return Land(holes.size());
  }

  void Run(double duration) {
    // Advances in whole frames, so a duration is rounded up to the next one. The 0.01 keeps a
    // rounding remainder from costing an extra frame.
    for (double left = duration; left > 0.01; left -= Time::kLongestFrame) app->Step(Time::kLongestFrame);
  }
  BallRescue& Rescue(std::size_t ball) { return *board.ballPools[ball]->node->Get<BallRescue>(); }

  BoardParts board;
  Slots landed;
  std::vector<double> seconds;
  double releasedAt = 0;
  int rescues = 0;
};

// Set QUENDEL_DROPS to a few hundred to measure a change to the board.
TEST_F(PinBoard, EveryBallScoresOnceInAnOpenSlotUnderEveryKindOfLock) {
  const char* wanted = std::getenv("QUENDEL_DROPS");
  const int drops = wanted ? std::atoi(wanted) : 3;
  // Functions rather than lists, so that the random patterns are drawn anew for each drop.
  const std::vector<std::function<Slots()>> patterns{[] { return Slots(); }, [] { return kLow; }, [] { return kHigh; },
                                                     [] { return RoundRules::DrawSlots(kLow, Random::Range(6, 8)); },
                                                     [] { return RoundRules::DrawSlots(kHigh, Random::Range(2, 7)); }};

  for (const auto& pattern : patterns) {
    std::array<int, GameDefine::kSlotCount> hits{};
    for (int drop = 0; drop < drops; ++drop) {
      const Slots locked = pattern();
      Lock(locked);
      const int hole = drop % BoardParts::kHoleCount;
      // Every third drop sends three balls down one hole, the others one ball down each hole. With
      // 3 drops that is 7 + 7 + 3 = 17 balls a pattern, 85 in all.
      for (const int slot : Drop(drop % 3 == 2 ? std::vector(3, hole) : kEveryHole)) {
        EXPECT_EQ(std::ranges::count(locked, slot), 0) << "slot " << slot;
        ++hits[slot];
      }
    }
    if (wanted) std::cout << "landings by slot: " << testing::PrintToString(hits) << '\n';
  }

  std::ranges::sort(seconds);
  // Needs sorted values and rounds the index down: of 85 balls, the 50th percentile is entry 84 *
  // 50 / 100 = 42 and the 90th is entry 75.
  const auto percentile = [&](int percent) { return seconds[(seconds.size() - 1) * percent / 100]; };
  // Whole-number division: 85 balls allow 0 rescues, and one is allowed from 1,000 balls on.
  EXPECT_LE(rescues, std::ssize(seconds) / 1000);
  EXPECT_GT(percentile(50), 3);
  EXPECT_LT(percentile(90), 6.5);
  if (wanted) {
    std::cout << Format(
        "{} balls, {} rescued; seconds: least {:.1f}, 5% {:.1f}, median {:.1f}, 95% {:.1f}, most {:.1f}\n",
        seconds.size(), rescues, percentile(0), percentile(5), percentile(50), percentile(95), percentile(100));
  }
}

TEST_F(PinBoard, OneHoleReachesManySlotsAndAllHolesReachEverySlot) {
  std::set<int> reached;
  for (int drop = 0; drop < 8; ++drop) reached.insert(Drop({3}).at(0));
  EXPECT_GE(reached.size(), 3u);

  // Stops as soon as the set is full, at the latest after 60 drops or 420 balls; slots found by
  // the single balls above count too.
  for (int drop = 0; drop < 60 && reached.size() < GameDefine::kSlotCount; ++drop) {
    for (const int slot : Drop(kEveryHole)) reached.insert(slot);
  }
  EXPECT_EQ(std::ssize(reached), GameDefine::kSlotCount);
}

TEST_F(PinBoard, SevenBallsFitIntoOneSlot) {
  // A point just above slot 7, so the balls skip the pins and pile up in one slot.
  const Vec2 above = board.slots[7]->node->LocalToWorld({0, 150});
  for (const auto& ball : board.ballPools) {
    ball->node->Get<BallRescue>()->PlaceAt(above);
    ball->node->SetActive(true);
    Run(1.5);
  }
  // Parentheses matter: seven entries of slot 7. The last ball must still reach the bottom sensor
  // with six below it.
  EXPECT_EQ(landed, Slots(7, 7));
}

TEST_F(PinBoard, TwoBallsPutAtOneHoleTogetherBothFall) {
  board.PutAtHole(*board.ballPools[0], 2);
  // Without the pause that Release makes between balls at one hole, the two start in the same
  // place and must push apart.
  board.PutAtHole(*board.ballPools[1], 2);
  Run(1);
  board.gateObj->SetActive(false);
  Land(2);
}

TEST_F(PinBoard, NudgesABallThatBalancesOnAPin) {
  Release({3});
  // At rest above the pin, nothing drives the ball to either side.
  board.ballPools[0]->node->SetX(0).Get<RigidBody>()->SetVelocity({0, 0});
  Land(1);
  // A nudge lets the ball fall on from where it is and does not count as a rescue.
  EXPECT_EQ(rescues, 0);
}

TEST_F(PinBoard, PutsBackABallThatIsLostOrTakenUncounted) {
  Release({1, 5});
  board.ballPools[0]->node->SetX(2000);
  // The ball looks already touched although no landing was reported, so it would never be counted
  // without being put back.
  board.ballPools[1]->node->tag = Tags::kBallTouched;
  Land(2);
  EXPECT_EQ(rescues, 2);
}

TEST_F(PinBoard, AFallingBallsTrailStaysWhereTheBallWasFadesAndIsMadeAgain) {
  Ball& ball = *board.ballPools[0];
  Release({3});
  ball.SetFalling(true);
  const auto shown = [&] {
    std::vector<Ref<TrailObjPooling>> segments = ball.trail->node->GetAllInChildren<TrailObjPooling>();
    std::erase_if(segments, [](const Ref<TrailObjPooling>& segment) { return !segment->mbInUse; });
    return segments;
  };
  Run(0.5);
  std::vector<Vec2> earlier;
  int behind = 0;
  for (const Ref<TrailObjPooling>& segment : shown()) {
    // The segment must stay at the position it was given while the ball falls on.
    EXPECT_LT(glm::distance(segment->node->WorldPosition(), segment->mPosition), 1e-4f);
    EXPECT_LT(segment->mRenderer->color.a, 0.7f) << "it fades from the moment it shows";
    behind += glm::distance(segment->node->WorldPosition(), ball.node->WorldPosition()) > 1e-3f;
    earlier.push_back(segment->mPosition);
  }
  EXPECT_GE(behind, 2) << "the ball has moved on";
  Run(0.5);
  EXPECT_FALSE(shown().empty());
  for (const Ref<TrailObjPooling>& segment : shown()) {
    // Compares exact positions: none from the first half second may be left after the next, so a
    // segment is over within that time.
    EXPECT_EQ(std::ranges::count(earlier, segment->mPosition), 0) << "a segment goes back once its time is over";
  }
}

TEST_F(PinBoard, ATrailGoesOnWithTheSegmentsLeftWhenSomeAreDestroyed) {
  Ball& ball = *board.ballPools[0];
  Release({3});
  ball.SetFalling(true);
  Run(0.2);
  Node& trail = *ball.trail->node;
  const int made = trail.ChildCount();
  // Makes sure that one segment in use and one spare are destroyed, as the trail meets them in
  // different ways.
  ASSERT_TRUE(trail.Child(0).Get<TrailObjPooling>()->mbInUse);
  ASSERT_FALSE(trail.Child(made - 1).Get<TrailObjPooling>()->mbInUse);
  trail.Child(0).Destroy();
  trail.Child(made - 1).Destroy();
  Run(0.5);
  // The trail goes on with what it has; the destroyed segments are not replaced.
  EXPECT_EQ(trail.ChildCount(), made - 2);
  EXPECT_TRUE(std::ranges::any_of(trail.GetAllInChildren<TrailObjPooling>(), &TrailObjPooling::mbInUse));
  ball.SetFalling(false);
  EXPECT_FALSE(std::ranges::any_of(trail.GetAllInChildren<TrailObjPooling>(), &TrailObjPooling::mbInUse));
}

TEST_F(PinBoard, APinsLightComesOnAtEachTouchAndGoesOutAfterIt) {
  const std::vector<Ref<CirclePin>> pins = Scene::Root().GetAllInChildren<CirclePin>();
  const auto lit = [&] {
    return std::ranges::count_if(pins, [](const Ref<CirclePin>& pin) { return pin->flash->IsEnabled(); });
  };
  // The second ball touches pins whose fades the first one's touches made and that have ended since.
  for (int ball = 0; ball < 2; ++ball) {
    Release({3});
    long most = 0;
    while (landed.empty() && Time::Now() < releasedAt + 60) {
      // Short steps, so that a brief flash is not missed between two counts.
      Run(0.05);
      most = std::max(most, lit());
    }
    EXPECT_GE(most, 2) << "ball " << ball;
    Run(0.5);
    EXPECT_EQ(lit(), 0) << "ball " << ball;
  }
}

using BoardFairness = EngineTest;

// The wall throws back the balls of the outermost holes, so they spread the least, and most where every other slot is
// locked. docs/board.md has every hole under every lock at 1,000 balls a hole; this is the same survey, small enough to
// run with the other tests, so it holds all four cases together to a bound below half.
TEST_F(BoardFairness, TheOutermostHolesSendWellUnderHalfTheirBallsToOneSlot) {
  constexpr int kBalls = 30;
  constexpr std::array kOutermost{0, landings::kHoleCount - 1};
  int toTopSlots = 0;
  for (const landings::Locks locks : {landings::Locks::AllLow, landings::Locks::AllHigh}) {
    const landings::Survey survey = landings::Drop(locks, kBalls, kOutermost);
    for (const int hole : kOutermost) {
      ASSERT_EQ(survey.BallsFrom(hole), kBalls);
      toTopSlots += survey.landed[hole][survey.TopSlot(hole)];
    }
  }
  // The 4 is two locks times two holes: 30 * 4 = 120 balls, so the bound is 54 and at most 53 may
  // fall into the top slots.
  EXPECT_LT(toTopSlots, 0.45 * kBalls * 4) << toTopSlots << " of " << kBalls * 4 << " balls";
}

}  // namespace
