/*
 * Handles a ball's contacts and gets a stuck or lost ball moving again. `PlaceAt` stores the hole
 * and puts the ball there; `Watch` starts two clocks, which `OnFrame` advances. A short rest earns
 * a nudge, while a long fall or a place outside the bounds sends the ball back to its hole.
 */
#include "game/rounds/board/ball.h"

#include "engine/physics/collider.h"
#include "game/rounds/board/tags.h"

namespace {

constexpr float kCheatImpulse = 0.5f;

// In the units of the ball's parent.
constexpr float kLeastJitter = 1;
constexpr float kMostJitter = 4;

// In world units and game seconds.
constexpr float kRestingSpeed = 0.15f;
constexpr float kLongestRest = 0.4f;
constexpr Vec2 kNudge{0.8f, 1.2f};
constexpr float kLongestFall = 15;

float RandomSide() { return Random::Range(0, 2) == 0 ? -1.f : 1.f; }

}  // namespace

bool Ball::IsInPlay() const { return node->tag == Tags::kBall; }

void Ball::SetFalling(bool falling) {
  trail->SetEnabled(falling);
  glow->SetActive(falling);
}

void Ball::OnCollisionEnter(Collider& other) {
  if (other.node->tag == Tags::kBall) {
    Log::Info("Ball collide");
    if (!gate || !gate->IsActiveSelf()) other.Body()->AddForce({0, forceBound});
  }
  if (cheatBounce && other.node->tag == Tags::kPin) {
    const bool pastIt = node->WorldPosition().x > oneMilPos->WorldPosition().x;
    rigidbody->AddImpulse({pastIt ? -kCheatImpulse : kCheatImpulse, 0});
  }
}

void BallRescue::PlaceAt(Vec2 hole) {
  home = hole;
  node->tag = Tags::kBall;
  node->SetWorldPosition(hole);
  // A ball dropped dead centre balances on the first pin for ever, and one hole would always pay the same slot.
  node->SetX(node->Position().x + RandomSide() * Random::Range(kLeastJitter, kMostJitter));
  // Speed left from an earlier fall would carry the ball away from the hole.
  node->Get<RigidBody>()->SetVelocity({0, 0});
}

void BallRescue::Watch() {
  watching = true;
  fallingFor = restingFor = 0;
}

void BallRescue::OnFrame() {
  if (!watching) return;
  fallingFor += Time::Delta();
  if (fallingFor < kLongestFall && bounds.Contains(node->Position())) return NudgeIfResting();

  PlaceAt(home);
  // Restarts the clocks. Otherwise `fallingFor` would stay past 15 seconds and the ball would be
  // put back on every frame.
  Watch();
  onRescued.Raise();
}

void BallRescue::NudgeIfResting() {
  RigidBody& body = *node->Get<RigidBody>();
  // One frame at or above the resting speed clears the clock, so only 0.4 seconds of unbroken rest
  // count.
  restingFor = glm::length(body.Velocity()) < kRestingSpeed ? restingFor + Time::Delta() : 0;
  if (restingFor < kLongestRest) return;
  restingFor = 0;
  body.AddImpulse({RandomSide() * kNudge.x, kNudge.y});
}
