#include "engine/physics/physics_world.h"

#include "engine/base/services.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace engine {
namespace {

bool TakesPart(const Ref<Collider>& collider) {
  return collider && collider->IsActiveAndEnabled() && !collider->IsBeingDestroyed();
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  // Gates and blockers are moved by tweens, which would not wake a ball resting on them.
  world.SetAllowSleeping(false);
}

void PhysicsWorld::Update(float gameSeconds) {
  if (bodies.empty()) return;
  // A step follows the nodes itself.
  if (unsimulatedSeconds + gameSeconds < Physics::kStepSeconds) {
    for (RigidBody* body : bodies) body->FollowNode();
  }
  for (unsimulatedSeconds += gameSeconds; unsimulatedSeconds >= Physics::kStepSeconds;) {
    unsimulatedSeconds -= Physics::kStepSeconds;
    Step();
  }
  MoveNodes();
}

void PhysicsWorld::FollowNodes() {
  for (RigidBody* body : bodies) body->FollowNode();
  for (Collider* collider : colliders) collider->FollowNode();
}

void PhysicsWorld::Step() {
  FollowNodes();
  for (RigidBody* body : bodies) body->beforeLastStep = body->SimulatedPose();
  world.Step(Physics::kStepSeconds, kVelocityIterations, kPositionIterations);
  ++stepCount;
  if (begun.empty()) return;

  // Handlers see the nodes where the contact happened.
  for (RigidBody* body : bodies) body->MoveNode(1);
  // Swapped, not moved, so that both lists keep their room from step to step.
  reporting.swap(begun);
  for (const Contact& contact : reporting) {
    Report(contact.a, contact.b);
    Report(contact.b, contact.a);
  }
  reporting.clear();
  for (RigidBody* body : bodies) body->FollowNode();
}

void PhysicsWorld::MoveNodes() {
  const auto share = static_cast<float>(unsimulatedSeconds / Physics::kStepSeconds);
  for (RigidBody* body : bodies) body->MoveNode(share);
}

void PhysicsWorld::Report(const Ref<Collider>& collider, const Ref<Collider>& other) {
  if (!TakesPart(collider) || !TakesPart(other)) return;
  const bool trigger = collider->isTrigger || other->isTrigger;
  collider->node->Notify(
      [&](Component& component) { trigger ? component.OnTriggerEnter(*other) : component.OnCollisionEnter(*other); });
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  begun.push_back({ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())});
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const std::string& layerA = ColliderOf(a).node->layer;
  const std::string& layerB = ColliderOf(b).node->layer;
  return std::none_of(ignoredLayers.begin(), ignoredLayers.end(), [&](const auto& pair) {
    return (pair.first == layerA && pair.second == layerB) || (pair.first == layerB && pair.second == layerA);
  });
}

std::vector<Collider*> PhysicsWorld::CollidersOf(std::string_view layer) {
  FollowNodes();
  std::vector<Collider*> found;
  std::copy_if(colliders.rbegin(), colliders.rend(), std::back_inserter(found), [&](Collider* collider) {
    return collider->fixture && collider->node->layer == layer && !collider->IsBeingDestroyed();
  });
  return found;
}

Ref<Collider> PhysicsWorld::OverlapPoint(Vec2 point, std::string_view layer) {
  for (Collider* collider : CollidersOf(layer)) {
    if (collider->fixture->TestPoint(ToBox2D(point))) return collider;
  }
  return nullptr;
}

Ref<Collider> PhysicsWorld::Raycast(Vec2 from, Vec2 to, std::string_view layer) {
  if (Ref<Collider> around = OverlapPoint(from, layer)) return around;
  Ref<Collider> nearest;
  b2RayCastInput ray{ToBox2D(from), ToBox2D(to), 1};
  for (Collider* collider : CollidersOf(layer)) {
    if (b2RayCastOutput hit; collider->fixture->RayCast(&hit, ray, 0)) {
      ray.maxFraction = hit.fraction;
      nearest = collider;
    }
  }
  return nearest;
}

void Physics::IgnoreContacts(std::string layer, std::string otherLayer) {
  Service<PhysicsWorld>().ignoredLayers.emplace_back(std::move(layer), std::move(otherLayer));
}

Ref<Collider> Physics::OverlapPoint(Vec2 worldPoint, std::string_view layer) {
  return Service<PhysicsWorld>().OverlapPoint(worldPoint, layer);
}

Ref<Collider> Physics::Raycast(Vec2 from, Vec2 to, std::string_view layer) {
  return Service<PhysicsWorld>().Raycast(from, to, layer);
}

long Physics::StepCount() { return Service<PhysicsWorld>().stepCount; }

void Physics::Update() { Service<PhysicsWorld>().Update(Time::Delta()); }

}  // namespace engine
