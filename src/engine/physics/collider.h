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

  void FollowNode();
  void Reshape(Vec2 newScale);
  void Attach(const b2Shape& shape);
  void Detach();

  b2Fixture* fixture = nullptr;
  /// Only without a rigid body.
  b2Body* ownBody = nullptr;
  /// The node's transform and scale as the shape has them.
  Affine placed;
  std::uint32_t placedVersion = 0;
  Vec2 scale{0};
  /// Of a moving shape: another shape whose box Box2D has found to meet this one's, kept as long as Box2D would keep
  /// the contact, until their fattened boxes part. Box2D holds the contact itself, except with a standing trigger.
  struct Meeting {
    b2Fixture* other;
    /// When Box2D found the pair, by `PhysicsWorld::pairsFound`.
    std::uint64_t met;
    bool standing;
    /// Box2D would put the other shape first in the contact.
    bool otherFirst;
    bool overlapping;
  };
  std::vector<Meeting> meetings;
  bool fresh = true;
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
