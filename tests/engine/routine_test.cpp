/*
 * Drives coroutines through simulated frames and checks when their waits end, what stops them, and
 * how tasks pass on values and errors. Actor's routines count ticks, which the tests read after
 * moving the engine on with Seconds or Frames. An ADD_FAILURE after a wait marks a point that must
 * not be reached.
 */
#include "support/engine_test.h"

namespace {

struct Actor : Component {
  Routine Tick(Wait wait) {
    for (;;) {
      co_await Wait(wait);
      ++ticks;
    }
  }
  Routine Nest() {
    co_await Tick(NextFrame());
    ADD_FAILURE() << "The inner routine never ends";
  }
  Routine Loop() {
    ++ticks;
    co_await NextFrame();
    // Stops the calling routine too, but only at its next wait, so the line below still runs. One
    // tick at the call and one in each of three frames make the 4 that the test expects.
    StopAllRoutines();
    if (ticks < 10) Loop();
    co_await Until([] { return true; });
    ADD_FAILURE() << "It was stopped";
  }
  Routine Vanish(std::string kept) {
    co_await NextFrame();
    node->Destroy();
    // Destruction is put off, so the component and the routine's own copy of the string can still
    // be used until the next wait.
    ticks += static_cast<int>(kept.size());
    co_await EndOfFrame();
    ADD_FAILURE() << "It was destroyed";
  }
  Task<int> Twice(Task<int> value) { co_return 2 * co_await value; }

  int ticks = 0;
};

struct RoutineTest : EngineTest {
  Actor& NewActor() { return Scene::Root().AddChild("actor").Add<Actor>(); }
};

// A wait of 0.5 game seconds at scale 2 takes 0.25 real seconds, hence 4 ticks. A wait of zero
// still takes a frame, even at scale 0, hence 60.
TEST_F(RoutineTest, EachWaitFollowsItsOwnClock) {
  const struct {
    Wait wait;
    float scale;
    int ticksInASecond;
  } cases[] = {{GameSeconds(0.5), 1, 2},     {GameSeconds(0.5), 2, 4},  {GameSeconds(0.5), 0, 0},
               {UnscaledSeconds(0.5), 0, 2}, {RealSeconds(0.25), 0, 4}, {GameSeconds(0), 0, 60},
               {NextFrame(), 0, 60},         {EndOfFrame(), 1, 60}};
  for (const auto& each : cases) {
    Time::SetScale(each.scale);
    Actor& actor = NewActor();
    actor.Tick(each.wait);
    Seconds(1);
    EXPECT_EQ(actor.ticks, each.ticksInASecond) << EnumName(each.wait.kind) << " at scale " << each.scale;
  }
}

TEST_F(RoutineTest, StopsWithItsNodeItsHandleOrItsCaller) {
  Actor& hidden = NewActor();
  hidden.Nest();
  hidden.node->SetActive(false).SetActive(true);
  Actor& stopped = NewActor();
  stopped.Nest().Stop();
  Frames(3);
  EXPECT_EQ(hidden.ticks + stopped.ticks, 0);
}

TEST_F(RoutineTest, MayStopOrDestroyItself) {
  Actor& looping = NewActor();
  looping.Loop();
  const Ref<Actor> vanishing = NewActor();
  vanishing->Vanish("long enough to live on the heap");
  Frames(3);
  EXPECT_EQ(looping.ticks, 4);
  EXPECT_FALSE(vanishing);
}

TEST_F(RoutineTest, TasksCarryResultsAndErrorsAndOutliveDeactivation) {
  Actor& actor = NewActor();
  const TaskSource<int> good, bad;
  const Task<int> first = actor.Twice(good.GetTask());
  const Task<int> second = actor.Twice(first);
  const Task<int> failing = actor.Twice(bad.GetTask());
  // Nobody keeps this task, so its error goes to the log, while `failing` hands its own to the
  // caller of Result: one logged line for two failures.
  actor.Twice(bad.GetTask());
  actor.node->SetActive(false);

  good.Resolve(3);
  EXPECT_EQ(second.Result(), 12);
  bad.Reject(std::make_exception_ptr(std::runtime_error("no answer")));
  EXPECT_THROW(failing.Result(), std::runtime_error);
  Frames();
  EXPECT_EQ(CountLogged("no answer"), 1);
  EXPECT_TRUE(TakeError("no answer"));
}

TEST_F(RoutineTest, ATaskEndsWithItsOwnerAndCancelsItsWaitersQuietly) {
  Actor& doomed = NewActor();
  const TaskSource<int> source;
  const Task<int> outer = NewActor().Twice(doomed.Twice(source.GetTask()));
  doomed.node->Destroy();
  Frames();
  source.Resolve(1);
  EXPECT_THROW(outer.Result(), Cancelled);
}

}  // namespace
