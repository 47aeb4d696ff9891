#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class RigidBody;

/// A shape in its node's units that follows the node when it is moved, scaled or hidden. It belongs to the
/// `RigidBody` on the same node, and stands still without one. Its fields are read each time it is enabled.
class Collider : public Component {
 public:
  ~Collider() override;

  Vec2 offset{0};
  /// Reports what enters it and stops nothing. Make it deeper than a ball travels in a step.
  bool isTrigger = false;
  float friction = 0.4f;
  /// The greater of two colliders' values counts.
  float bounciness = 0;

  Ref<RigidBody> Body() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// A circle when it has a radius, otherwise a convex polygon.
  struct Outline {
    float radius = 0;
    std::vector<Vec2> corners;
  };

  virtual Outline GetOutline() const = 0;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  /// After its node has moved, or when it is `fresh`: it has no shape in the world, or has lost it.
  void FollowNode(bool fresh);
  void Reshape(Vec2 newScale);
  void Attach(const b2Shape& shape);
  /// Drops the shape, which is made anew at the next step.
  void Detach();
  void Unplace();
  void DropShape();

  b2Fixture* fixture = nullptr;
  /// Only without a rigid body.
  b2Body* ownBody = nullptr;
  /// The node's transform and scale as the shape has them.
  Affine placed;
  Vec2 scale{0};
  /// Of a moving shape: the standing triggers whose boxes Box2D has found to meet this one's, until their fattened
  /// boxes part. The world keeps the meetings themselves (`PhysicsWorld::meetings`); this is what it asks when Box2D
  /// asks about a pair again.
  std::vector<const b2Fixture*> meets;
  /// Of a moving shape that meets standing triggers: its fattened box as Box2D's broad phase holds it, and for a circle
  /// its centre and radius (0 for another shape), read once a step before its meetings are tested.
  struct Sensed {
    Vec2 lower, upper;
    Vec2 centre;
    float radius;
  };
  Sensed sensed;
  /// Of a moving shape: when Box2D found each other shape that it holds a contact of with this one, and some whose
  /// contact it has dropped since, until there are twice as many as at the last count.
  struct Pair {
    b2Fixture* other;
    std::uint64_t met;
  };
  std::vector<Pair> pairs;
  std::size_t pairsCounted = 0;
};

class CircleCollider final : public Collider {
 public:
  explicit CircleCollider(float radius) : radius(radius) {}
  float radius;

 private:
  Outline GetOutline() const override { return {radius}; }
};

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vec2 size) : size(size) {}
  Vec2 size;

 private:
  Outline GetOutline() const override;
};

class PolygonCollider final : public Collider {
 public:
  /// Convex, with three to eight corners.
  explicit PolygonCollider(std::vector<Vec2> corners) : corners(std::move(corners)) {}
  std::vector<Vec2> corners;

 private:
  Outline GetOutline() const override { return {0, corners}; }
};

}  // namespace engine
