#pragma once

#include "boardmode/board/ball_trail.h"
#include "boardmode/board/glow.h"
#include "boardmode/config/game_config.h"
#include "boardmode/game_events.h"
#include "engine/physics/rigid_body.h"

namespace Brevano {

/// A pooled ball of the board.
class Ball final : public Component {
 public:
  static constexpr const char* kTag = "Ball";

  Ref<RigidBody> rigidbody;
  Ref<Image> ballSprite;
  /// Lies over the ball, and flashes at each contact.
  Ref<Image> ballGlowSprite;
  Ref<Image> halo;
  Ref<BallTrailController> trailController;
  bool isTrailEnabled = true;
  float dropForceImpulse = 4;

  /// True for a green ball.
  bool CorrectBall() const { return correctBall; }
  bool HasScored() const { return hasScored; }
  /// It has reached the floor, or been too long on its way, without entering a slot.
  bool HasMissedTheSlots() const;

  /// Makes a ball from the pool as good as new.
  void Setup(bool correct);
  void DropBall();
  /// A paused ball keeps its velocity.
  void Pause() { SetPhysicsPaused(true); }
  void Play() { SetPhysicsPaused(false); }
  void MarkScored();
  /// Shrinks to nothing and goes back to the pool.
  void Vanish(float delay);

  void OnCreate() override;
  void OnFrame() override;
  void OnCollisionEnter(Collider&) override { glow->Flash(); }
  void OnDisable() override { Tween::KillAll(node); }

 private:
  void SetPhysicsPaused(bool pause);
  void OnBallReachGround(Node& ball);
  void NudgeIfResting();
  void RememberPosition();

  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();
  Ref<Glow> glow;

  bool correctBall = true;
  bool hasScored = false;
  bool isReachGround = false;
  bool isPhysicsPaused = false;
  /// Without pauses.
  float secondsFalling = 0;

  Vec2 lastPosition{0};
  double lastMoveTime = 0;
  long lastLookStep = 0;
};

/// The floor under the money slots.
class Ground final : public Component {
 public:
  void OnCollisionEnter(Collider& other) override;

 private:
  Ref<GameEventSO> gameEventSO = GameEventSO::Ins();
};

/// Lights up in the colour of the ball that hits it.
class Pin final : public Component {
 public:
  Ref<Glow> greenPinGlowSprite;
  Ref<Glow> redPinGlowSprite;

  void OnCollisionEnter(Collider& other) override;
};

}  // namespace Brevano
