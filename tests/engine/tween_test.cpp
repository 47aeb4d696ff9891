/*
 * Runs tweens on nodes and images through engine frames and checks their values, callback order
 * and endings at chosen moments. The tests make a tween, in places change its target before the
 * first frame, and then step time with Seconds, Frames or app->Step. Callbacks append a letter to
 * a string or raise a counter, so order and number are compared together. A time scale of 0
 * separates what follows game time from what does not.
 */
#include "engine/render/image.h"
#include "support/engine_test.h"

namespace {

struct TweenTest : EngineTest {
  Node& NewNode() { return Scene::Root().AddChild("target"); }
};

TEST_F(TweenTest, EveryEaseIsContinuousFromZeroToOne) {
  for (int index = 0; index <= static_cast<int>(Ease::InOutFlash); ++index) {
    // Eases are reached by number, so one placed after InOutFlash in the enum would not be
    // covered.
    const auto ease = static_cast<Ease>(index);
    for (int step = 0; step < 1000; ++step) {
      ASSERT_NEAR(Evaluate(ease, step / 1000.f), Evaluate(ease, (step + 1) / 1000.f), 0.05f) << EnumName(ease) << step;
    }
  }
  // 1 - (1 - 0.5)² = 0.75.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndYoyos) {
  Node& node = NewNode();
  const Tween tween = Tween::LocalMoveX(node, 20, 1).Ease(Ease::Linear).Delay(0.5f).Loops(2, LoopType::Yoyo);
  // Set after the tween was made but within its delay, so the move must start from 10. Half a
  // second of delay and half of play then give 15, midway to 20, even on an inactive node.
  node.SetPosition({10, 3}).SetActive(false);
  Seconds(1);
  EXPECT_NEAR(node.Position().x, 15, 1e-3);
  // 2.5 seconds in all: the delay and two loops of one second, the second of which leads back to
  // the start.
  Seconds(1.5);
  EXPECT_EQ(node.Position(), Vec2(10, 3));
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ASequenceLosesNoCallbackInALongFrame) {
  Node& node = NewNode();
  std::string calls;
  const Tween inner = Tween::Sequence(node).AppendInterval(0.01f).AppendCallback([&] { calls += 'b'; });
  Tween::Sequence(node)
      .AppendCallback([&] { calls += 'a'; })
      .Append(Tween::Scale(node, 2, 0.01f))
      .Join(inner)
      .Append(Tween::Scale(node, 3, 0.01f).OnComplete(node, [&] { calls += 'c'; }))
      .Loops(2)
      .OnComplete(node, [&] { calls += '!'; });
  // An empty sequence completes too, and after the one made before it.
  Tween::Sequence(node).OnComplete(node, [&] { calls += '0'; });
  // One loop takes 0.02 seconds, as the joined tweens share the first 0.01, so this single frame
  // covers both loops and must still run their callbacks in order.
  app->Step(0.1);
  EXPECT_EQ(calls, "abcabc!0");
  EXPECT_EQ(node.Scale(), Vec2(3));
}

TEST_F(TweenTest, DelayedCallsRunAtScaleZeroAndEndWithAScope) {
  Node& node = NewNode();
  Scope game;
  int calls = 0;
  Time::SetScale(0);
  // Follows the stopped game time and so never leaves 0, while the delayed calls below count on.
  Tween::Move(node, {1, 1}, 0.1f);
  Tween::DelayedCall(node, 0.5f, [&] { calls += 1; });
  // Adds 10 where the other adds 1, so the total tells which of them ran. Resetting the scope ends
  // this one.
  Tween::DelayedCall(node, 0.5f, [&] { calls += 10; }).Link(game);
  game.Reset();
  Seconds(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node.Position(), Vec2(0));
}

TEST_F(TweenTest, AKeptCallbackServesOneDelayedCallAfterAnotherAndTheyAreItsOwners) {
  Node& node = NewNode();
  int calls = 0;
  // The callback carries its owner, so the calls below need not be given the node and still count
  // as its tweens.
  const Callback<> count{node, [&] { ++calls; }};
  Time::SetScale(0);
  Tween::DelayedCall(0.5f, count);
  Tween::DelayedCall(1, count);
  Seconds(0.5);
  EXPECT_EQ(calls, 1);
  Seconds(0.5);
  EXPECT_EQ(calls, 2);

  const Tween last = Tween::DelayedCall(0.5f, count);
  EXPECT_TRUE(Tween::IsTweening(node));
  node.Destroy();
  Seconds(0.5);
  EXPECT_FALSE(last.IsActive());
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, AWaitingDelayedCallEndsWhenItWouldHaveWhateverIsDoneToItOnTheWay) {
  constexpr double kFrame = 0.02;
  // What is done in a frame to a call of half a second (25 frames) that has waited since the first.
  const struct {
    const char* name;
    std::function<void(int frame, const Tween&, Node&)> act;
    int calledAt;  // 0 for never
  } cases[] = {
      {"left alone", [](int, const Tween&, Node&) {}, 25},
      {"restarted",
       [](int frame, const Tween& call, Node&) {
         // Five frames are lost and 25 begin anew, which gives 30.
         if (frame == 5) call.Restart();
       },
       30},
      {"paused for five frames",
       [](int frame, const Tween& call, Node&) {
         if (frame == 5) call.Pause();
         if (frame == 10) call.Play();
       },
       30},
      {"with all of its owner's paused for five frames",
       [](int frame, const Tween&, Node& node) {
         if (frame == 5) Tween::PauseAll(node);
         if (frame == 10) Tween::PlayAll(node);
       },
       30},
      {"delayed by a fifth of a second more",
       [](int frame, const Tween& call, Node&) {
         // 0.2 seconds are ten more frames, which gives 35.
         if (frame == 5) call.Delay(0.2f);
       },
       35},
      {"made to play twice",
       [](int frame, const Tween& call, Node&) {
         // calledAt keeps the latest run only, so 50 shows when the second play ended and says
         // nothing of a run at 25.
         if (frame == 5) call.Loops(2);
       },
       50},
      {"completed",
       [](int frame, const Tween& call, Node&) {
         if (frame == 5) call.Kill(/*complete=*/true);
       },
       5},
      {"killed",
       [](int frame, const Tween& call, Node&) {
         if (frame == 5) call.Kill();
       },
       0},
      {"with its owner destroyed",
       [](int frame, const Tween&, Node& node) {
         if (frame == 5) node.Destroy();
       },
       0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Node& node = NewNode();
    int calledAt = 0;
    // Declared outside the loop because the callback reads it by reference to note the frame it
    // runs in.
    int frame = 0;
    const Tween call = Tween::DelayedCall(node, 0.5f, [&] { calledAt = frame; });
    // Sixty frames outlast the longest case, which ends at 50.
    for (frame = 1; frame <= 60; ++frame) {
      app->Step(kFrame);
      // Acts after the step, so what is done in frame 5 finds five frames already counted, and a
      // call completed here is noted in frame 5 itself.
      each.act(frame, call, node);
    }
    EXPECT_EQ(calledAt, each.calledAt);
    EXPECT_FALSE(call.IsActive());
  }

  // Calls that end in one frame run in the order they were made, with the tweens between them.
  Node& node = NewNode();
  std::string calls;
  Tween::DelayedCall(node, 0.5f, [&] { calls += 'a'; });
  Tween::Value(node, 0, 1, 0.5f, [](float) {}).Unscaled().OnComplete(node, [&] { calls += 'b'; });
  Tween::DelayedCall(node, 0.5f, [&] { calls += 'c'; });
  // 24 frames make 0.48 seconds, just short of the end, so all three must fall into the next one.
  for (int frame = 1; frame <= 24; ++frame) app->Step(kFrame);
  EXPECT_EQ(calls, "");
  app->Step(kFrame);
  EXPECT_EQ(calls, "abc");
}

TEST_F(TweenTest, KillingCompletesOnlyWhenAsked) {
  for (const bool complete : {false, true}) {
    Node& node = NewNode();
    int completions = 0;
    Tween::Rotate(node, 720, 1).OnComplete(node, [&] {
      ++completions;
      // Kills with completion from within the completion, which must neither run the callback
      // again nor recurse.
      Tween::KillAll(node, /*complete=*/true);
    });
    Tween::KillAll(node, complete);
    // Twice the tween's length, so a killed tween that still lived would show in the rotation.
    Seconds(2);
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_EQ(node.Rotation(), complete ? 720 : 0);
  }
}

TEST_F(TweenTest, ARestartPlaysTheWholeTweenAgainFromWhereItsValueStandsNow) {
  Node& node = NewNode();
  std::string calls;
  const Tween move = Tween::LocalMoveX(node, 20, 1).Ease(Ease::Linear).OnComplete(node, [&] { calls += '!'; });
  const Tween sequence =
      Tween::Sequence(node).AppendInterval(0.5f).AppendCallback([&] { calls += 's'; }).AppendInterval(1);
  // The sequence has passed its callback at 0.5, and the move is three quarters through.
  Seconds(0.75);
  EXPECT_EQ(calls, "s");
  node.SetX(40);
  EXPECT_TRUE(move.Restart());
  EXPECT_TRUE(sequence.Restart());
  Seconds(0.5);
  // Half a second after the restart the move is midway between 40 and 20, and the sequence has
  // reached its callback a second time.
  EXPECT_NEAR(node.Position().x, 30, 1e-3) << "from 40, read again at the restart";
  EXPECT_EQ(calls, "ss");
  Seconds(0.5);
  EXPECT_EQ(node.Position().x, 20);
  EXPECT_EQ(calls, "ss!");
  EXPECT_FALSE(move.Restart()) << "it has ended";
  // Enough for the sequence's remaining half second, in which nothing more may be called.
  Seconds(1);
  EXPECT_EQ(calls, "ss!");
}

TEST_F(TweenTest, ACallbackMayDestroyTheTarget) {
  Node& node = NewNode();
  Tween::Sequence(node).AppendCallback([&] { node.Destroy(); }).AppendCallback([] { ADD_FAILURE(); });
  // The callback belongs to the app, which outlives the node, so it is the loss of the target that
  // must keep it from running.
  Tween::Move(node, {1, 1}, 0).OnComplete(*app, [] { ADD_FAILURE(); });
  Frames(3);
}

TEST_F(TweenTest, AGraphicsFadeAndTintReadTheirStartWhenTheyPlayAndEndWithTheGraphic) {
  Image& light = NewNode().Add<Image>();
  const Tween fade = Tween::Fade(light, 0, 1).Ease(Ease::Linear);
  Image& lamp = NewNode().Add<Image>();
  Tween::Tint(lamp, Color::Black(), 1).Ease(Ease::Linear);
  // The tweens exist but have not played yet. The fade must therefore run from 0.5 to 0, and the
  // tint from this colour, alpha included.
  light.color.a = 0.5f;
  lamp.color = {1, 0, 1, 0};
  Seconds(0.5);
  EXPECT_NEAR(light.color.a, 0.25f, 1e-3) << "from the alpha it had when it first played";
  EXPECT_NEAR(lamp.color.r, 0.5f, 1e-3);
  EXPECT_NEAR(lamp.color.a, 0.5f, 1e-3);
  light.color.a = 1;
  EXPECT_TRUE(fade.Restart());
  Seconds(1);
  EXPECT_EQ(light.color.a, 0);
  EXPECT_EQ(lamp.color, Color::Black());

  // Each loop of a sequence takes its fade back to where it began before the fade plays again.
  Image& blink = NewNode().Add<Image>();
  Tween::Sequence(blink).AppendInterval(0.5f).Append(Tween::Fade(blink, 0.2f, 0.5f).Ease(Ease::Linear)).Loops(2);
  Seconds(0.9);
  // 0.4 of the fade's 0.5 seconds have played: 1 - 0.8 * 0.8 = 0.36.
  EXPECT_NEAR(blink.color.a, 0.36f, 1e-3);
  Seconds(0.35);
  // At 1.25 seconds the second loop is still in its interval, with the alpha already back at 1.
  EXPECT_EQ(blink.color.a, 1);
  Seconds(0.5);
  // At 1.75 seconds the second fade is halfway from 1 to 0.2.
  EXPECT_NEAR(blink.color.a, 0.6f, 1e-3);

  // Its graphic goes mid-way, and nothing writes where it was.
  Image& gone = NewNode().Add<Image>();
  Tween::Fade(gone, 0, 1);
  Tween::Tint(gone, Color::Clear(), 1);
  Seconds(0.25);
  gone.node->Destroy();
  Seconds(1);
}

TEST_F(TweenTest, ShapedMovesEndWhereTheyShould) {
  const struct {
    std::function<Tween(Node&)> start;
    Vec2 end;
  } cases[] = {
      {[](Node& n) { return Tween::Jump(n, {4, 0}, 2, 1, 1); }, {4, 0}},
      {[](Node& n) { return Tween::Path(n, {{1, 5}, {4, 2}}, 1, PathType::CatmullRom); }, {4, 2}},
      {[](Node& n) { return Tween::PunchPosition(n, {0, 3}, 1); }, {0, 0}},
      {[](Node& n) { return Tween::ShakePosition(n, 3, 1); }, {0, 0}},
  };
  for (const auto& each : cases) {
    Node& node = NewNode();
    each.start(node);
    Seconds(0.5);
    // Two of the shapes end where they began, so without this look midway a tween that did nothing
    // would pass.
    EXPECT_NE(node.Position().y, 0);
    Seconds(0.5);
    EXPECT_EQ(node.Position(), each.end);
  }
}

}  // namespace
