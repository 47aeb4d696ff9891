#pragma once

#include <box2d/box2d.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics.h"

namespace engine {

inline b2Vec2 ToBox2D(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromBox2D(b2Vec2 v) { return {v.x, v.y}; }
inline Collider& ColliderOf(b2Fixture* fixture) { return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }

/// The simulation behind `Physics`, and the components that take part in it.
class PhysicsWorld final : b2ContactListener, b2ContactFilter {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();

  b2World world{ToBox2D(Physics::kGravity)};
  std::vector<RigidBody*> bodies;
  std::vector<Collider*> colliders;
  std::vector<std::pair<std::string, std::string>> ignoredLayers;
  long stepCount = 0;

  void Update(float gameSeconds);
  Ref<Collider> OverlapPoint(Vec2 point, std::string_view layer);
  Ref<Collider> Raycast(Vec2 from, Vec2 to, std::string_view layer);

 private:
  struct Contact {
    Ref<Collider> a, b;
  };

  void BeginContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  void FollowNodes();
  void Step();
  void MoveNodes();
  static void Report(const Ref<Collider>& collider, const Ref<Collider>& other);
  std::vector<Collider*> CollidersOf(std::string_view layer);

  std::vector<Contact> begun;
  /// The contacts of the step being reported.
  std::vector<Contact> reporting;
  double unsimulatedSeconds = 0;
};

}  // namespace engine
