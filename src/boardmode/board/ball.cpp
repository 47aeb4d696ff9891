/*
 * Runs a pooled ball from its release to its return, and the floor and pins that it hits. `Setup`
 * clears what the last use left, `DropBall` sets the body moving, and `OnFrame` times the fall and
 * nudges a ball that lies still. Scoring or touching the floor ends that watch, and `Vanish` gives
 * the ball back to the pool.
 */
#include "boardmode/board/ball.h"

#include "boardmode/sound/sound_manager.h"
#include "core/pools/pool_system.h"
#include "engine/physics/physics.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

/// Several times what the slowest ball takes.
constexpr float kLongestFall = 25;
constexpr float kVanishSeconds = 0.2f;

constexpr float kRestingDistance = 1e-5f;
constexpr float kNudgeSeconds = 2;
constexpr float kWeakestNudge = 0.5f;
constexpr float kStrongestNudge = 1;
/// The node shows the body up to a step late, so only after two is a moving ball sure to be seen elsewhere.
constexpr long kStepsBetweenLooks = 2;

}  // namespace

void Ball::OnCreate() {
  glow = ballGlowSprite->node->Get<Glow>();
  gameEventSO->OnBallReachGround.Connect(this, &Ball::OnBallReachGround);
}

void Ball::Setup(bool correct) {
  correctBall = correct;
  hasScored = isReachGround = false;
  secondsFalling = 0;
  Play();
  // `Play` returns early for a ball that was not paused, so the position is noted here as well.
  // The node must therefore stand at its starting point before `Setup`.
  RememberPosition();

  ballSprite->sprite = ballGlowSprite->sprite = gameConfigSO->BallSprite(correct);
  // A ball that went back to the pool in the middle of a flash comes out unlit.
  glow->SetGlow(false, 0);
  halo->color = kit::GlowOf(correct ? kit::BallColor::Green : kit::BallColor::Red);
  trailController->SetEnabled(isTrailEnabled);
}

void Ball::DropBall() {
  rigidbody->SetType(BodyType::Dynamic);
  // A body from the pool may still carry the motion of its last fall.
  rigidbody->SetVelocity(Vec2(0));
  rigidbody->SetAngularVelocity(0);
  // A negative setting counts as zero, so the impulse can't throw the ball upwards.
  rigidbody->AddImpulse({0, -std::max(dropForceImpulse, 0.f)});
}

void Ball::SetPhysicsPaused(bool pause) {
  // Repeated calls with the same state end here, so the board can call this every frame.
  if (std::exchange(isPhysicsPaused, pause) == pause) return;
  rigidbody->SetSimulated(!pause);
  glow->SetPaused(pause);
  // Restarts the look for resting balls, so that time spent in a pause does not count as lying
  // still.
  RememberPosition();
}

void Ball::MarkScored() {
  hasScored = true;
  trailController->SetEnabled(false);
}

bool Ball::HasMissedTheSlots() const { return !hasScored && (isReachGround || secondsFalling > kLongestFall); }

void Ball::Vanish(float delay) {
  Tween::Scale(node, 0, kVanishSeconds).Delay(delay).OnComplete(this, [this] {
    kivra::PoolSystem::ReturnObject(Ref<Node>(node));
  });
}

void Ball::OnBallReachGround(Node& ball) {
  // The event goes to every connected ball, so each one checks whether it is the ball meant.
  if (&ball == node) isReachGround = true;
}

void Ball::OnFrame() {
  if (isPhysicsPaused || hasScored || isReachGround) return;
  secondsFalling += Time::Delta();
  if (Physics::StepCount() >= lastLookStep + kStepsBetweenLooks) NudgeIfResting();
}

void Ball::NudgeIfResting() {
  const bool rests = glm::distance(node->WorldPosition(), lastPosition) < kRestingDistance;
  if (!rests || Time::Now() - lastMoveTime >= kNudgeSeconds) return RememberPosition();

  const float strength = Random::Range(kWeakestNudge, kStrongestNudge);
  rigidbody->AddImpulse({Random::Range(0, 2) == 0 ? -strength : strength, 0});
  // Only the step is noted. Position and time stay those of the last movement, so the next look
  // still compares with the place where the ball came to rest.
  lastLookStep = Physics::StepCount();
}

void Ball::RememberPosition() {
  lastPosition = node->WorldPosition();
  lastMoveTime = Time::Now();
  lastLookStep = Physics::StepCount();
}

void Ground::OnCollisionEnter(Collider& other) {
  if (other.node->tag == Ball::kTag) gameEventSO->OnBallReachGround.Raise(*other.node);
}

void Pin::OnCollisionEnter(Collider& other) {
  const Ref<Ball> ball = other.node->Get<Ball>();
  if (!ball) return;
  (ball->CorrectBall() ? greenPinGlowSprite : redPinGlowSprite)->Flash();
  PlaySfx("BallDrop");
}

}  // namespace Brevano
