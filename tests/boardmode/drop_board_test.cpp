/*
 * Drops balls on the board of the running game and reads back its tally, its money and the balls
 * themselves. A test lines up the cases, starts the drop and only then taps, since the holder has
 * no balls before. The soak feeds its own input and steps the frames itself at 30, 60 or 144 a
 * second, while other tests move a ball by hand to force a rare situation. The slot highlight is
 * tested apart, on slots of its own.
 */
#include "boardmode/board_mode_test.h"
#include "core/pools/pool_system.h"

namespace Brevano {
namespace {

class DropBoardTest : public BoardModeTest {
 protected:
  /// Drops of 100 balls, tapped as fast as the board allows and at leisure by turns.
  void Soak(int framesPerSecond, int drops) {
    constexpr int kBalls = 100;
    LineUp(std::deque(drops, CaseContents{Green(kBalls)}));
    StartDrop();
    for (int drop = 0; drop < drops; ++drop) {
      if (drop > 0) AwaitDrop();
      // Ends the loop if a ball gets stuck, so that the test fails instead of hanging.
      const double deadline = Time::Now() + 90;
      const float tapsPerSecond = drop % 2 == 0 ? 1000 : 5;
      while (scored < (drop + 1) * kBalls && Time::Now() < deadline) {
        // The chance of a tap in one frame: 5 / 30 is about 0.17, while 1000 / 60 is above 1 and
        // taps whenever the pointer is free.
        if (!Input::PointerIsHeld() && Random::Value() < tapsPerSecond / framesPerSecond) {
          Input::FeedPointerDown(kOnTheBoard);
          Input::FeedPointerUp(kOnTheBoard);
        }
        app->Step(1.0 / framesPerSecond);
      }
      Press("AddMoney/Continue");
      ASSERT_EQ(scored, (drop + 1) * kBalls);
    }
    EXPECT_EQ(Board().GetTally().dropped, scored);
    // Fewer than one ball in a thousand may need a rescue: none in a drop of 100, at most one in
    // 2000.
    EXPECT_LT(Board().GetTally().rescued * 1000, scored);
    RecordProperty("rescued", Board().GetTally().rescued);
  }

  Ball& DropOneOf(int count) {
    LineUp({{Green(count)}});
    StartDrop();
    TapBalls(1);
    return *Board().BoardBalls().front();
  }
};

class DropBoardSoak : public DropBoardTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, DropBoardSoak, testing::Values(30, 60, 144));

TEST_P(DropBoardSoak, EveryBallScoresOnce) { Soak(GetParam(), 1); }

/// Takes minutes. Run it with --gtest_also_run_disabled_tests after any change to the board's shape.
TEST_P(DropBoardSoak, DISABLED_InFull) { Soak(GetParam(), 20); }

TEST_F(DropBoardTest, TakesOneTapInATenthOfASecondAndNoneThroughTheSettings) {
  LineUp({{Green(5)}});
  StartDrop();
  driver.Tap(kOnTheBoard);
  driver.Tap(kOnTheBoard);
  EXPECT_EQ(Board().BallCount(), 1);
  Seconds(0.1);
  TapBalls(2);
  EXPECT_EQ(controller->ballCountIngame->ballCountText->GetText(), "2");

  Press("Hud/Settings");
  Seconds(0.5);
  driver.Tap(Vec2(30, 800));
  EXPECT_EQ(Board().BallCount(), 3);
}

TEST_F(DropBoardTest, ABallStartsRightAtItsDropSlot) {
  LineUp({{Green(4)}});
  StartDrop();
  std::vector<float> misses;
  GameEventSO::Ins()->OnBallCountChanged.Connect(controller, [&](bool, int) {
    // The newest ball is at the back of the list and is measured as the signal arrives, before it
    // can bounce off a pin.
    const float x = Board().BoardBalls().back()->node->WorldPosition().x;
    float miss = std::numeric_limits<float>::infinity();
    for (const Ref<Slot>& slot : Board().node->GetAllInChildren<Slot>())
      miss = std::min(miss, std::abs(slot->node->WorldPosition().x - x));
    misses.push_back(miss);
  });
  TapBalls(4);
  EXPECT_EQ(misses, std::vector<float>(4, 0));
}

TEST_F(DropBoardTest, RescuesABallThatLeavesTheBoardOrHangs) {
  // Puts the ball far to the right of the board, where it is booked in the last money board.
  DropOneOf(2).node->SetWorldPosition({8, 0});
  Frames(2);
  EXPECT_EQ(controller->TotalMoney(), Board().moneyBoards.back()->Money());

  TapBalls(1);
  // A static body does not fall, so this ball can only score through a rescue.
  Board().BoardBalls().back()->rigidbody->SetType(BodyType::Static);
  AwaitButton("AddMoney/Continue");
  EXPECT_EQ(Board().GetTally().rescued, 2);
  EXPECT_EQ(scored, 2);
}

TEST_F(DropBoardTest, ABallInASecondSlotIsNotBookedAgain) {
  // The second ball stays in the holder, so the drop is not over when the first one scores.
  Ball& ball = DropOneOf(2);
  for (const Ref<MoneyBoard>& slot : Board().moneyBoards) {
    ball.node->SetWorldPosition(slot->node->WorldPosition());
    Frames(3);
  }
  EXPECT_EQ(scored, 1);
}

TEST_F(DropBoardTest, NudgesABallThatBalancesOnAPin) {
  Ball& ball = DropOneOf(1);
  const Node& pin = *Board().node->GetAllInChildren<Pin>().back()->node;
  // Set on top of the pin with no speed, the ball could rest there; it must score within 6 seconds
  // without counting as rescued.
  ball.node->SetWorldPosition(pin.WorldPosition() + Vec2(0, 0.32f));
  ball.rigidbody->SetVelocity(Vec2(0));
  EXPECT_TRUE(RunUntil([&] { return ball.HasScored(); }, 6));
  EXPECT_EQ(Board().GetTally().rescued, 0);
}

TEST_F(DropBoardTest, ABallTakenAgainFromThePoolIsUnlit) {
  Ball& ball = DropOneOf(1);
  ball.ballGlowSprite->node->Get<Glow>()->SetGlow(true);
  ball.Setup(/*correct=*/false);
  EXPECT_EQ(ball.ballGlowSprite->color.a, 0);
}

TEST_F(DropBoardTest, HighlightsTheSlotUnderTheHolderAndComesToRest) {
  SlotHighlight highlight;
  std::vector<Ref<Slot>> slots;
  for (const float x : {-1.f, 0.f, 1.f}) {
    Slot& slot = *slots.emplace_back(Scene::Root().AddChild("Slot").SetX(x).Add<Slot>());
    slot.slotSprite = slot.node->AddChild("Sprite");
    highlight.AddSlot(slot);
  }
  std::vector<Ref<Ball>> balls;
  const auto expectSettled = [&](float holderX, std::array<Vec2, 3> xAndScale) {
    // Ninety updates let the slots come to rest before they are compared.
    for (int frame = 0; frame < 90; ++frame) highlight.Update(holderX, balls);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(slots[i]->node->Position().x, xAndScale[i].x, 0.005f) << holderX;
      EXPECT_NEAR(slots[i]->slotSprite->Scale().x, xAndScale[i].y, 0.005f) << holderX;
    }
  };

  highlight.BeginSweep(0, 3);
  // The slot under the holder grows to 1.14 and pushes its neighbours out by 0.24. Halfway between
  // two slots, each gets half: 0.07 of growth and a shift of 0.12.
  expectSettled(0, {{{-1.24f, 1}, {0, 1.14f}, {1.24f, 1}}});
  expectSettled(0.5f, {{{-1.24f, 1}, {-0.12f, 1.07f}, {1.12f, 1.07f}}});
  // Beyond the left end, the nearest slot takes the highlight and stays in its place.
  expectSettled(-3, {{{-1, 1.14f}, {0.24f, 1}, {1.24f, 1}}});
  EXPECT_EQ(highlight.TakeDropSlot(-3), slots[0]);
  highlight.EndSweep();
  expectSettled(-3, {{{-1, 1}, {0, 1}, {1, 1}}});

  // The slots wait for the balls, even before there is any.
  Node& ball = *balls.emplace_back(kivra::PoolSystem::RequireObject<Ball>(GameConfigSO::Require().ballPrefab))->node;
  ball.SetWorldPosition({0.2f, 1});
  expectSettled(-3, {{{-1, 1}, {0, 1.14f}, {1, 1}}});
  // At -0.05 the ball loses the highlight but gets it back on rising. Once it has been down at
  // -0.11 it is done, and rising again lights nothing.
  ball.SetWorldPosition({0.2f, -0.05f});
  expectSettled(-3, {{{-1, 1}, {0, 1}, {1, 1}}});
  ball.SetWorldPosition({0.2f, 1});
  expectSettled(-3, {{{-1, 1}, {0, 1.14f}, {1, 1}}});
  ball.SetWorldPosition({0.2f, -0.11f});
  expectSettled(-3, {{{-1, 1}, {0, 1}, {1, 1}}});
  ball.SetWorldPosition({0.2f, 1});
  expectSettled(-3, {{{-1, 1}, {0, 1}, {1, 1}}});
}

}  // namespace
}  // namespace Brevano
