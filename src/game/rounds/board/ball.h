#pragma once

#include "engine/physics/rigid_body.h"
#include "engine/prelude.h"
#include "engine/render/image.h"
#include "game/rounds/board/trail_obj.h"

class Ball final : public Component {
 public:
  /// The upward push given to another ball on contact.
  float forceBound = 75;
  /// Makes every pin send the ball towards `oneMilPos`.
  bool cheatBounce = false;

  /// Its colour is the ball's; the glow and the trail follow it.
  Ref<Image> sprite;
  Ref<TrailObj> trail;
  /// The second child.
  Ref<Node> glow;
  /// Optional. Balls do not push each other while it is active.
  Ref<Node> gate;
  Ref<Node> oneMilPos;

  bool IsInPlay() const;
  /// Switches the trail and the glow.
  void SetFalling(bool falling);

  void OnCreate() override { rigidbody = node->Get<RigidBody>(); }
  void OnCollisionEnter(Collider& other) override;

 private:
  Ref<RigidBody> rigidbody;
};

/// Sees to it that a released ball reaches a slot: nudges it when it rests, and puts it back at its hole when it is
/// lost or takes too long.
class BallRescue final : public Component {
 public:
  /// In the parent's units. A ball outside it is lost.
  Rect bounds;
  Signal<> onRescued;

  /// Remembers the hole, in the world, and puts the ball there in play, a little off centre.
  void PlaceAt(Vec2 hole);
  /// From the opening of the gate until the ball scores or is hidden.
  void Watch();
  /// For the slot that has counted the ball.
  void StopWatching() { watching = false; }

  void OnFrame() override;
  void OnDisable() override { StopWatching(); }

 private:
  void NudgeIfResting();

  Vec2 home{0};
  bool watching = false;
  float fallingFor = 0;
  float restingFor = 0;
};
