/*
 * Plays small scenes through the physics and checks motion, contacts, triggers and queries.
 * PhysicsTest builds the balls, boxes and pin boards; Sensor passes a trigger's entries to a
 * test's own function, and Witness writes contacts to a log. The drops that are compared each
 * start the engine afresh, so that they draw the same random numbers. One of them sets triggers
 * without a body against triggers on kinematic bodies, for which Box2D keeps the contacts itself.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"
#include "support/engine_test.h"

namespace {

struct Sensor : Component {
  void OnTriggerEnter(Collider& other) override { onTrigger.Raise(*other.node); }
  Signal<Node&> onTrigger;
};

/// Writes down every contact that its node is told of, with the step.
struct Witness : Component {
  explicit Witness(std::vector<std::string>& log) : log(log) {}
  void OnTriggerEnter(Collider& other) override { Note(" enters ", other); }
  void OnCollisionEnter(Collider& other) override { Note(" touches ", other); }
  void Note(const char* what, Collider& other) {
    log.push_back(std::to_string(Physics::StepCount()) + " " + node->name + what + other.node->name);
  }
  // A reference, so that all witnesses of a scene share one log and its lines stand in the order
  // of the contacts.
  std::vector<std::string>& log;
};

struct PhysicsTest : EngineTest {
  Node& AddBall(Vec2 position) {
    return Scene::Root().Build("ball", [&](Node& ball) {
      ball.SetPosition(position).Add<CircleCollider>(0.1f).bounciness = 0.4f;
      ball.Add<RigidBody>();
    });
  }
  Node& AddBox(Vec2 position, Vec2 size, bool trigger = false) {
    Node& box = Scene::Root().AddChild("box").SetPosition(position);
    box.Add<BoxCollider>(size).isTrigger = trigger;
    return box;
  }

  /// A ball that floats where it is put.
  Node& AddFloatingBall(Vec2 position) {
    Node& ball = AddBall(position);
    ball.Get<RigidBody>()->gravityScale = 0;
    // Switching the ball off and on lets its body start anew with the changed gravity scale.
    ball.SetActive(false).SetActive(true);
    return ball;
  }

  /// Every contact of a few balls dropped through pins with rings round them, and slots under them. The rings and the
  /// slots stand, or are held by bodies that could move (which Box2D alone keeps the contacts of).
  std::vector<std::string> DropAmongRings(bool triggersStand) {
    // The old engine has to be gone before the next one starts. The fresh start also resets the
    // random numbers, so both variants drop the same balls.
    app.reset();
    Start();
    std::vector<std::string> log;
    const auto addTrigger = [&](Node& node) -> Node& {
      node.Add<Witness>(log);
      // A kinematic body is not pushed or pulled down, so the trigger stays in place while Box2D
      // still treats it as able to move.
      if (!triggersStand) node.Add<RigidBody>().SetType(BodyType::Kinematic);
      return node;
    };
    for (int i = 0; i < 40; ++i) {
      // Eight pins a row, 0.35 apart, with every second row shifted by half of that. Pin 9 is the
      // second of the second row: (1 - 4) * 0.35 + 0.175 = -0.875, at a height of -0.35.
      const Vec2 place{(i % 8 - 4) * 0.35f + i / 8 % 2 * 0.175f, i / 8 * -0.35f};
      Node& pin = Scene::Root().AddChild("pin " + std::to_string(i)).SetPosition(place);
      pin.Add<CircleCollider>(0.05f);
      pin.Add<Witness>(log);
      // The ring is wider than its pin, 0.09 against 0.05, so a ball enters the ring before it
      // touches the pin.
      addTrigger(pin.AddChild("ring " + std::to_string(i))).Add<CircleCollider>(0.09f).isTrigger = true;
    }
    for (int slot = 0; slot < 8; ++slot) {
      // The slots are as wide as their distance, so they join without gaps. They lie below the
      // last row of pins, which is at -1.4.
      Node& opening = Scene::Root().AddChild("slot " + std::to_string(slot)).SetPosition({(slot - 4) * 0.35f, -2});
      addTrigger(opening).Add<BoxCollider>(Vec2(0.35f, 0.2f)).isTrigger = true;
    }
    for (int i = 0; i < 12; ++i) {
      // Braces evaluate from left to right, so x is always drawn before y.
      Node& ball = AddBall({Random::Range(-1.f, 1.f), Random::Range(0.5f, 1.5f)});
      ball.name = "ball " + std::to_string(i);
      ball.Add<Witness>(log);
    }
    Seconds(3);
    // Triggers without a body must not appear among Box2D's contacts at all. In the other variant
    // they may, so only the first one is checked.
    for (b2Contact* contact = Service<PhysicsWorld>().world.GetContactList(); contact; contact = contact->GetNext()) {
      EXPECT_FALSE(triggersStand && (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()));
    }
    return log;
  }

  /// Where a jittered ball leaves a small pin board.
  float DropThroughPins(double frameSeconds) {
    app.reset();
    Start();
    for (int i = 0; i < 60; ++i) {
      // Ten pins a row, 0.5 apart, with every second row shifted by 0.25: pin 13 stands at x = (3
      // - 5) * 0.5 + 0.25 = -0.75.
      const Vec2 place{(i % 10 - 5) * 0.5f + i / 10 % 2 * 0.25f, i / 10 * -0.5f};
      Scene::Root().AddChild("pin").SetPosition(place).Add<CircleCollider>(0.05f);
    }
    std::optional<float> exit;
    // At a width of 100 the box catches the ball wherever it leaves the pins.
    AddBox({0, -5}, {100, 1}, true).Add<Sensor>().onTrigger.Connect(*app, [&](Node& ball) {
      exit = ball.Position().x;
    });
    // Pin 5 stands at x = 0, right below. The offset of at least 0.01 keeps the ball from landing
    // on its exact top, and makes the path depend on the seed.
    AddBall({Random::Range(0.01f, 0.1f), 1});
    while (!exit && Time::Now() < 30) app->Step(frameSeconds);
    // Throws if the ball has not come out within 30 seconds of game time.
    return exit.value();
  }
};

TEST_F(PhysicsTest, TheSameSeedGivesTheSameDropAtAnyFrameRate) {
  const float exit = DropThroughPins(1.0 / 60);
  // The results are compared exactly, so the frame rate must not enter the simulation even by
  // rounding.
  for (const double rate : {60.0, 30.0, 144.0}) EXPECT_EQ(DropThroughPins(1 / rate), exit) << rate;
  // The options are read at the next start, which DropThroughPins makes.
  options.seed = 2;
  EXPECT_NE(DropThroughPins(1.0 / 60), exit);
}

TEST_F(PhysicsTest, AFallingBallMovesInEveryFrame) {
  Node& ball = AddBall({0, 0});
  Frames(3);
  for (int frame = 0; frame < 50; ++frame) {
    const float before = ball.Position().y;
    // A frame this short may pass without a step of the physics; the ball has to move on the
    // screen even then.
    app->Step(1.0 / 144);
    ASSERT_LT(ball.Position().y, before);
  }
}

TEST_F(PhysicsTest, BodiesFallAlikeUnderWhateverParentTheyHang) {
  // Moved one after another, under parents in turns: the root, a node turned, scaled and moved, and one under that.
  Node& turned = Scene::Root().AddChild("turned").SetPosition({3, 1}).SetRotation(30).SetScale(2);
  Node& under = turned.AddChild("under").SetPosition({0, 3}).SetRotation(-10);
  const auto addBall = [](Node& parent, Vec2 position) -> Node& {
    Node& ball = parent.AddChild("ball").SetPosition(position);
    ball.Add<CircleCollider>(0.1f);
    ball.Add<RigidBody>();
    return ball;
  };
  Node* const balls[] = {&addBall(Scene::Root(), {0, 0}), &addBall(under, {-1, 0}), &addBall(turned, {0, 0}),
                         &addBall(Scene::Root(), {-3, 0}), &addBall(under, {1, 0})};
  std::vector<Vec2> starts;
  // World positions are needed because the parents' scale and rotation change what the same fall
  // looks like in local ones.
  for (Node* ball : balls) starts.push_back(ball->WorldPosition());
  Seconds(0.5);
  const float fall = balls[0]->WorldPosition().y - starts[0].y;
  // Without this, balls that do not fall at all would agree with each other and pass.
  ASSERT_LT(fall, -1);
  for (std::size_t i = 0; i < std::size(balls); ++i) {
    EXPECT_NEAR(balls[i]->WorldPosition().x, starts[i].x, 1e-3f) << i;
    EXPECT_NEAR(balls[i]->WorldPosition().y - starts[i].y, fall, 1e-3f) << i;
  }
}

TEST_F(PhysicsTest, ABallFallsWhenItsGateIsHiddenMovedOrScaledAway) {
  const std::function<void(Node&)> openings[] = {[](Node& gate) { gate.SetActive(false); },
                                                 [](Node& gate) { gate.SetX(9); },
                                                 [](Node& gate) { gate.SetScale({0, 1}); }};
  for (const auto& open : openings) {
    Node& gate = AddBox({0, -0.5f}, {2, 1});
    Node& ball = AddBall({0, 0.2f});
    Seconds(3);
    // The gate is 1 high around -0.5, so its top is at 0 and a ball of radius 0.1 rests at 0.1.
    EXPECT_NEAR(ball.Position().y, 0.1f, 0.02f);
    open(gate);
    Seconds(1);
    EXPECT_LT(ball.Position().y, -2);
  }
}

TEST_F(PhysicsTest, AGateThatStandsStillKeepsStoppingABallWhenItGainsOrLosesABody) {
  Node& gate = AddBox({0, -0.5f}, {2, 1});
  Node& ball = AddBall({0, 0.2f});
  // The changes build on each other, so their order matters: the gate's collider goes from no body
  // to a standing one, loses it and gets it back. The ball must stay at rest through each change.
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"a standing body is added", [&] { gate.Add<RigidBody>().SetType(BodyType::Static); }},
      {"the body is switched off", [&] { gate.Get<RigidBody>()->SetEnabled(false); }},
      {"and on", [&] { gate.Get<RigidBody>()->SetEnabled(true); }},
  };
  Seconds(2);
  for (const auto& change : changes) {
    change.make();
    Seconds(1);
    EXPECT_NEAR(ball.Position().y, 0.1f, 0.02f) << change.change;
  }
}

TEST_F(PhysicsTest, AReusedBallStartsAtRestAndTakesItsImpulse) {
  Node& ball = AddBall({0, 0});
  Seconds(1);
  // The ball has fallen for a second and must lose that speed here. Otherwise the impulse would be
  // added to it and the velocity below would not be exactly (2, 0).
  ball.SetActive(false).SetActive(true).SetPosition({5, 5});
  ball.Get<RigidBody>()->AddImpulse({2, 0});
  EXPECT_EQ(ball.Get<RigidBody>()->Velocity(), Vec2(2, 0));
  Seconds(0.5);
  // 5 + 2 * 0.5 = 6, with some room for the length of the steps.
  EXPECT_NEAR(ball.Position().x, 6, 0.06f);
}

TEST_F(PhysicsTest, AContactHandlerMayDestroyBothSides) {
  Node& pit = AddBox({0, -1}, {4, 1}, true);
  int contacts = 0;
  pit.Add<Sensor>().onTrigger.Connect(*app, [&](Node& ball) {
    ++contacts;
    ball.Destroy();
    pit.Destroy();
  });
  // Both balls reach the pit in the same step. The first contact destroys the pit, so the second,
  // already due, must be dropped and not delivered to a dead node.
  AddBall({-1, 0});
  AddBall({1, 0});
  Seconds(1);
  EXPECT_EQ(contacts, 1);
  app->Abandon();
}

TEST_F(PhysicsTest, AStandingTriggerIsEnteredOnceUntilItIsLeftOrEitherIsSwitchedOff) {
  Node& ring = Scene::Root().AddChild("ring");
  ring.Add<CircleCollider>(0.2f).isTrigger = true;
  int entries = 0;
  ring.Add<Sensor>().onTrigger.Connect(*app, [&](Node&) { ++entries; });
  // The radii add up to 0.3 and the centres are 0.25 apart, so the two overlap from the start.
  Node& ball = AddFloatingBall({0.25f, 0});
  // The last number is the total so far and not the entries of that step. Moving the ring by 0.05
  // leaves a distance of 0.2, so the overlap never ends and nothing is added.
  const struct {
    const char* change;
    std::function<void()> make;
    int entries;
  } steps[] = {
      {"nothing", [] {}, 1},
      {"the ball leaves", [&] { ball.SetX(2); }, 1},
      {"the ball comes back", [&] { ball.SetX(0.25f); }, 2},
      {"the trigger is switched off", [&] { ring.Get<CircleCollider>()->SetEnabled(false); }, 2},
      {"and on", [&] { ring.Get<CircleCollider>()->SetEnabled(true); }, 3},
      {"the ball is switched off and on in a frame", [&] { ball.SetActive(false).SetActive(true); }, 4},
      {"the ball stops being simulated", [&] { ball.Get<RigidBody>()->SetSimulated(false); }, 4},
      {"and starts again", [&] { ball.Get<RigidBody>()->SetSimulated(true); }, 5},
      {"the trigger moves a little", [&] { ring.SetX(0.05f); }, 5},
  };
  Frames(3);
  ASSERT_EQ(entries, 1);
  for (const auto& step : steps) {
    step.make();
    Frames(3);
    EXPECT_EQ(entries, step.entries) << step.change;
  }
}

TEST_F(PhysicsTest, AMovedStandingTriggerIsEnteredWhereItWasMovedTo) {
  Node& ring = Scene::Root().AddChild("ring").SetPosition({-2, 0});
  ring.Add<CircleCollider>(0.2f).isTrigger = true;
  std::vector<Node*> entered;
  ring.Add<Sensor>().onTrigger.Connect(*app, [&](Node& ball) { entered.push_back(&ball); });
  Node& ball = AddFloatingBall({2, 0});
  Frames(3);
  EXPECT_TRUE(entered.empty());
  ring.SetPosition({2, 0.1f});
  // One frame has to be enough: the trigger is looked for at its new place, 0.1 from the ball, and
  // not where it was built.
  Frames(1);
  EXPECT_EQ(entered, std::vector{&ball});
}

TEST_F(PhysicsTest, StandingTriggersOfIgnoredLayersAreNotEntered) {
  Physics::IgnoreContacts("Ghost", "Pit");
  int entries = 0;
  // Both pits lie in the same place, so the ball passes through both. The one on "Floor" shows
  // that the ball does arrive, and gives the single entry.
  for (const char* layer : {"Pit", "Floor"}) {
    Node& pit = AddBox({0, -1}, {4, 1}, true);
    pit.layer = layer;
    pit.Add<Sensor>().onTrigger.Connect(*app, [&](Node&) { ++entries; });
  }
  AddBall({0, 0}).layer = "Ghost";
  Seconds(1);
  EXPECT_EQ(entries, 1);
}

TEST_F(PhysicsTest, StandingTriggersAreEnteredAtTheStepAndInTheOrderThatBox2DReportsItsSensorsIn) {
  const std::vector<std::string> log = DropAmongRings(true);
  // Makes sure that there is something to compare; two logs without entries would be equal as
  // well.
  EXPECT_GT(std::ranges::count_if(log, [](const std::string& line) { return line.find("enters") != line.npos; }), 50);
  // Each line begins with the number of the step, so both the step and the order within it have to
  // match.
  EXPECT_EQ(log, DropAmongRings(false));
}

TEST_F(PhysicsTest, QueriesGoByLayerAndFollowTheNode) {
  Node& near = AddBox({2, 0}, {1, 1}, true);
  Node& far = AddBox({5, 0}, {1, 1}, true);
  near.layer = far.layer = "Item";
  EXPECT_FALSE(Physics::OverlapPoint({2, 0}, "Hole"));
  // Both boxes lie on the ray, and the nearer one must be given.
  EXPECT_EQ(Physics::Raycast({0, 0}, {9, 0}, "Item")->node, &near);

  // At four times its size the box covers x from 0 to 4 and y from 1 to 5. So (0.1, 3) is inside,
  // and the ray at y = 0 passes below it to the far box. No frame runs between, so the queries
  // must take up the change by themselves.
  near.SetPosition({2, 3}).SetScale(4);
  EXPECT_EQ(Physics::OverlapPoint({0.1f, 3}, "Item")->node, &near);
  EXPECT_EQ(Physics::Raycast({0, 0}, {9, 0}, "Item")->node, &far);
}

}  // namespace
