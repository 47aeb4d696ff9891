#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

class b2Body;

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

/// Lets physics move its node, which shows it between the last two steps so that it is smooth at any frame rate.
/// Moving the node puts the body there. Each time it is enabled it reads its fields and starts at rest.
class RigidBody final : public Component {
 public:
  ~RigidBody() override;

  float mass = 1;
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  /// Turn it off for a ball whose highlight must stay where the light is; the body still spins.
  bool turnsNode = true;

  BodyType Type() const { return type; }
  void SetType(BodyType newType);
  /// A body that is not simulated keeps its velocity, but neither moves nor touches anything.
  bool IsSimulated() const { return simulated; }
  void SetSimulated(bool simulate);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees a second.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// These two act for the next step only.
  void AddForce(Vec2 force);
  void AddTorque(float torque);
  void AddImpulse(Vec2 impulse);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;

  struct Pose {
    Vec2 position{0};
    float degrees = 0;
  };

  /// The world-to-local transform of the parent of the nodes moved last, while its transform version stays. Bodies
  /// moved one after another mostly share a parent that stands still: a pile's balls all hang under the board.
  struct ParentSpace {
    const Node* parent = nullptr;
    std::uint32_t version = 0;
    Affine fromWorld;
  };

  Pose SimulatedPose() const;
  void FollowNode();
  /// `space` holds for one pass over the bodies, in which no node is freed.
  void MoveNode(float sinceLastStep, ParentSpace& space);
  void UpdateMass();
  void DestroyBody();

  b2Body* body = nullptr;
  BodyType type = BodyType::Dynamic;
  bool simulated = true;
  Pose beforeLastStep;
  /// Where the node was last put, to notice that something else has moved it.
  Pose shown;
  /// The node's transform version when it stood at `shown`.
  std::uint32_t shownVersion = 0;
};

}  // namespace engine
