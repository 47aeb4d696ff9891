/*
 * Tests the two components that play named tweens on a node, with an event log to show which of
 * them finished. An Animator plays one state at a time and holds looping ones by a flag, while a
 * TweenPlayer runs entries by id.
 */
#include "engine/tween/animator.h"

#include "support/widget_test.h"

namespace {

using Animators = WidgetTest;

TEST_F(Animators, OneStatePlaysAtATimeAndOnlyAFinishedOneEnds) {
  // The node is hidden when the trigger is set, so the state has to wait and start once the node
  // is shown.
  Node& node = canvas->AddChild("Case").SetActive(false);
  Animator& animator = node.Add<Animator>();
  animator.AddState("Open", [&] { return Tween::LocalMoveX(node, 100, 1); });
  animator.AddState("Close", [&] { return Tween::LocalMoveX(node, 0, 1); });
  animator.AddState("Spin", [&] { return Tween::Rotate(node, 360, 1).Loops(Tween::kForever); });
  animator.onStateEnded.Connect(scope, [&](const std::string& state) { events.push_back(state); });

  animator.SetTrigger("Open");
  node.SetActive(true);
  Seconds(0.5);
  EXPECT_GT(node.Position().x, 0);
  // Interrupts Open halfway. An interrupted state reports no end, so Close is the one event.
  animator.SetTrigger("Close");
  Seconds(2);
  EXPECT_EQ(events, Events{"Close"});

  animator.SetFlag("Spin", true);
  // The flag outlasts hiding, so the endless spin is running again once the node is shown.
  node.SetActive(false).SetActive(true);
  EXPECT_TRUE(Tween::IsTweening(node));
  animator.SetFlag("Spin", false);
  EXPECT_FALSE(Tween::IsTweening(node));
}

TEST_F(Animators, APlayerRestartsByIdAndCompletesWhileHidden) {
  Node& node = canvas->AddChild("Row");
  TweenPlayer& player = node.Add<TweenPlayer>();
  // The second function puts the node back to its starting scale. Restart() runs it at once, which
  // the check straight after relies on.
  player.Add("start", [&] { return Tween::Scale(node, 2, 1); }, [&] { node.SetScale(1); });
  player.Add("end", [&] { return Tween::Scale(node, 0, 1); });
  player.onComplete.Connect(scope, [&](const std::string& id) { events.push_back(id); });

  player.Play("start");
  Seconds(0.5);
  player.Restart("start");
  EXPECT_EQ(node.Scale(), Vec2(1));
  // Hiding the node must not stop the tween, or code waiting for its completion would hang.
  node.SetActive(false);
  Seconds(2);
  EXPECT_EQ(events, Events{"start"});
}

}  // namespace
