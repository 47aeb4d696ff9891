#include "engine/physics/physics.h"

#include "support/engine_test.h"

namespace {

struct Sensor : Component {
  void OnTriggerEnter(Collider& other) override { onTrigger.Raise(*other.node); }
  Signal<Node&> onTrigger;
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

  /// Where a jittered ball leaves a small pin board.
  float DropThroughPins(double frameSeconds) {
    app.reset();
    Start();
    for (int i = 0; i < 60; ++i) {
      const Vec2 place{(i % 10 - 5) * 0.5f + i / 10 % 2 * 0.25f, i / 10 * -0.5f};
      Scene::Root().AddChild("pin").SetPosition(place).Add<CircleCollider>(0.05f);
    }
    std::optional<float> exit;
    AddBox({0, -5}, {100, 1}, true).Add<Sensor>().onTrigger.Connect(*app, [&](Node& ball) {
      exit = ball.Position().x;
    });
    AddBall({Random::Range(0.01f, 0.1f), 1});
    while (!exit && Time::Now() < 30) app->Step(frameSeconds);
    return exit.value();
  }
};

TEST_F(PhysicsTest, TheSameSeedGivesTheSameDropAtAnyFrameRate) {
  const float exit = DropThroughPins(1.0 / 60);
  for (const double rate : {60.0, 30.0, 144.0}) EXPECT_EQ(DropThroughPins(1 / rate), exit) << rate;
  options.seed = 2;
  EXPECT_NE(DropThroughPins(1.0 / 60), exit);
}

TEST_F(PhysicsTest, AFallingBallMovesInEveryFrame) {
  Node& ball = AddBall({0, 0});
  Frames(3);
  for (int frame = 0; frame < 50; ++frame) {
    const float before = ball.Position().y;
    app->Step(1.0 / 144);
    ASSERT_LT(ball.Position().y, before);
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
    EXPECT_NEAR(ball.Position().y, 0.1f, 0.02f);
    open(gate);
    Seconds(1);
    EXPECT_LT(ball.Position().y, -2);
  }
}

TEST_F(PhysicsTest, AReusedBallStartsAtRestAndTakesItsImpulse) {
  Node& ball = AddBall({0, 0});
  Seconds(1);
  ball.SetActive(false).SetActive(true).SetPosition({5, 5});
  ball.Get<RigidBody>()->AddImpulse({2, 0});
  EXPECT_EQ(ball.Get<RigidBody>()->Velocity(), Vec2(2, 0));
  Seconds(0.5);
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
  AddBall({-1, 0});
  AddBall({1, 0});
  Seconds(1);
  EXPECT_EQ(contacts, 1);
  app->Abandon();
}

TEST_F(PhysicsTest, QueriesGoByLayerAndFollowTheNode) {
  Node& near = AddBox({2, 0}, {1, 1}, true);
  Node& far = AddBox({5, 0}, {1, 1}, true);
  near.layer = far.layer = "Item";
  EXPECT_FALSE(Physics::OverlapPoint({2, 0}, "Hole"));
  EXPECT_EQ(Physics::Raycast({0, 0}, {9, 0}, "Item")->node, &near);

  near.SetPosition({2, 3}).SetScale(4);
  EXPECT_EQ(Physics::OverlapPoint({0.1f, 3}, "Item")->node, &near);
  EXPECT_EQ(Physics::Raycast({0, 0}, {9, 0}, "Item")->node, &far);
}

}  // namespace
