#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics.h"

namespace engine {

inline b2Vec2 ToBox2D(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromBox2D(b2Vec2 v) { return {v.x, v.y}; }
inline Collider& ColliderOf(b2Fixture* fixture) { return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer); }
inline bool IsStandingTrigger(const b2Fixture* fixture) {
  return fixture->IsSensor() && fixture->GetBody()->GetType() == b2_staticBody;
}

/// The simulation behind `Physics`, and the components that take part in it.
///
/// A trigger that stands (on a static body) makes no contacts in Box2D's world. Box2D would keep one for every moving
/// shape whose fattened box meets it and update each at every step, and a board's pins hold hundreds of rings. The
/// world refuses those pairs, keeps each as a `Meeting` of the moving shape instead, and tests them where
/// Box2D tests its contacts, at the start of a step: a shape that has come to overlap a standing trigger is reported
/// as Box2D reports a sensor's contact, at the same step, and once until it has left it or either has been switched
/// off. Box2D reports the contacts that begin in a step newest first, so every pair it finds is kept with the moment
/// it was found, and each standing trigger's enters among the others in that order.
class PhysicsWorld final : b2ContactListener, b2ContactFilter {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();

  b2World world{ToBox2D(Physics::kGravity)};
  std::vector<RigidBody*> bodies;
  /// An enabled collider, with what a step reads to see that its node has not moved since it was followed. A board
  /// holds hundreds that stand still, and asking each collider and then its node waited on memory twice for each.
  struct Follower {
    Collider* collider;
    const Node* node;
    std::uint32_t version;
    /// It has no shape in the world, or has lost it, and makes one at the next step whatever its node does.
    bool fresh;
  };
  /// In the order the colliders were enabled, which is the order their shapes are made in.
  std::vector<Follower> colliders;
  std::vector<std::pair<std::string, std::string>> ignoredLayers;
  long stepCount = 0;
  /// The standing triggers that have moved or changed their shapes since the last step.
  std::vector<const b2Fixture*> movedTriggers;

  /// Box2D drops the contacts of a body that changes its type or is switched off, so its shapes enter again.
  void Renew(b2Body& body);
  /// Drops what was found to meet a shape that leaves the world.
  void Forget(const b2Fixture& shape);
  /// Drops the meetings of a moving shape with standing triggers.
  void ForgetMeetings(Collider& shape);
  void Update(float gameSeconds);
  Ref<Collider> OverlapPoint(Vec2 point, std::string_view layer);
  Ref<Collider> Raycast(Vec2 from, Vec2 to, std::string_view layer);

 private:
  struct Contact {
    Ref<Collider> a, b;
  };

  /// A moving shape and a standing trigger whose box Box2D has found to meet its box, kept as Box2D would keep a
  /// sensor's contact, until their fattened boxes part. A step tests every one of them, so they are kept in one list
  /// that is read straight through, what the test reads first.
  struct Meeting {
    /// The trigger's fattened box as Box2D's broad phase holds it, and for a circle its centre and radius (0 for
    /// another shape), read when it was found or last moved.
    Vec2 lower, upper;
    Vec2 centre;
    float radius;
    bool overlapping;
    /// Box2D would put the trigger first in the contact.
    bool triggerFirst;
    Collider* shape;
    b2Fixture* trigger;
    /// When Box2D found the pair, by `pairsFound`.
    std::uint64_t met;
  };

  /// A moving shape that has come to overlap a standing trigger, with Box2D's order of the two.
  struct Entering {
    std::uint64_t met;
    b2Fixture* a;
    b2Fixture* b;
  };

  /// Since the start of the step.
  static bool HasMoved(b2Body& body);
  void BeginContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  bool Meet(b2Fixture* a, b2Fixture* b) const;
  void SenseStandingTriggers();
  void Place(Meeting& meeting) const;
  std::uint64_t MetOf(b2Fixture* a, b2Fixture* b) const;
  void Enter(std::uint64_t after);

  /// Calls `each` on every body in their order. The bodies, their nodes and Box2D's bodies lie anywhere on the heap,
  /// so each is asked for a few turns before it is reached.
  template <class Each>
  void EachBody(Each each);
  void FollowNodes();
  void FollowColliders();
  void Step();
  void MoveNodes(float sinceLastStep);
  static void Report(const Ref<Collider>& collider, const Ref<Collider>& other);
  std::vector<Collider*> CollidersOf(std::string_view layer);

  std::vector<Contact> begun;
  /// The contacts of the step being reported.
  std::vector<Contact> reporting;
  double unsimulatedSeconds = 0;
  /// Counts the pairs Box2D has found, standing triggers' and others', as it orders its contacts.
  std::uint64_t pairsFound = 0;
  /// In the order they were found.
  std::vector<Meeting> meetings;
  /// What has come to overlap standing triggers at this step, oldest first, until it is reported among Box2D's.
  std::vector<Entering> entering;
  /// Box2D has tested its contacts in this step and goes on to solve it, where it reports contacts in another order.
  bool solving = false;
  std::uint64_t lastBegun = 0;
};

}  // namespace engine
