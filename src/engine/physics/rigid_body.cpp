/*
 * Ties a scene node to a Box2D body and carries movement both ways. `FollowNode` puts the body
 * where something else has moved the node, and `MoveNode` shows the node between the pose before
 * the last step and the body's present one. Both share `shown` and `shownVersion`, which tell the
 * physics' own moves from anyone else's. The body exists only while the component is enabled:
 * without one, type and simulation settings are stored for later, while velocities, forces and
 * impulses are dropped.
 */
#include "engine/physics/rigid_body.h"

#include "engine/base/services.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

b2BodyType LibraryType(BodyType type) {
  if (type == BodyType::Dynamic) return b2_dynamicBody;
  return type == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
}

}  // namespace

RigidBody::~RigidBody() { DestroyBody(); }

void RigidBody::OnEnable() {
  auto& physics = Service<PhysicsWorld>();
  beforeLastStep = shown = {node->WorldPosition(), node->WorldRotation()};

  b2BodyDef definition;
  definition.type = LibraryType(type);
  definition.enabled = simulated;
  definition.position = ToBox2D(shown.position);
  definition.angle = Radians(shown.degrees);
  definition.gravityScale = gravityScale;
  definition.linearDamping = linearDamping;
  definition.angularDamping = angularDamping;
  definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body = physics.world.CreateBody(&definition);
  physics.bodies.push_back(this);

  for (const auto& component : node->ComponentsInPlace()) {
    if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->Detach();
  }
  // No shape is attached yet, so this gives the body its set mass but no rotational inertia.
  UpdateMass();
}

void RigidBody::OnDisable() { DestroyBody(); }

void RigidBody::DestroyBody() {
  // Disabling and then destroying comes here twice, and the second call ends here. The loop below
  // takes the first fixture anew each time, so it relies on `Detach` removing it from the body.
  if (!body) return;
  while (b2Fixture* fixture = body->GetFixtureList()) ColliderOf(fixture).Detach();
  auto& physics = Service<PhysicsWorld>();
  physics.world.DestroyBody(std::exchange(body, nullptr));
  std::erase(physics.bodies, this);
}

void RigidBody::UpdateMass() {
  // The shapes say how the mass is spread; how much there is, is set.
  body->ResetMassData();
  b2MassData spread;
  body->GetMassData(&spread);
  // Inertia grows in proportion to mass: shapes that weigh 4 with inertia 2, under a set mass of
  // 1, leave 0.5. Without shapes there is nothing to scale, nor a mass to divide by.
  if (spread.mass > 0) spread.I *= mass / spread.mass;
  spread.mass = mass;
  body->SetMassData(&spread);
}

void RigidBody::SetType(BodyType newType) {
  type = newType;
  if (!body) return;
  if (body->GetType() != LibraryType(type)) Service<PhysicsWorld>().Renew(*body);
  body->SetType(LibraryType(type));
  // Box2D works the mass out from the shapes again when the type changes, which would lose the set
  // one.
  UpdateMass();
}

void RigidBody::SetSimulated(bool simulate) {
  simulated = simulate;
  if (!body) return;
  if (body->IsEnabled() && !simulate) Service<PhysicsWorld>().Renew(*body);
  body->SetEnabled(simulate);
}

Vec2 RigidBody::Velocity() const { return body ? FromBox2D(body->GetLinearVelocity()) : Vec2(0); }

void RigidBody::SetVelocity(Vec2 velocity) {
  if (body) body->SetLinearVelocity(ToBox2D(velocity));
}

float RigidBody::AngularVelocity() const { return body ? Degrees(body->GetAngularVelocity()) : 0; }

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  if (body) body->SetAngularVelocity(Radians(degreesPerSecond));
}

void RigidBody::AddForce(Vec2 force) {
  if (body) body->ApplyForceToCenter(ToBox2D(force), /*wake=*/true);
}

void RigidBody::AddTorque(float torque) {
  if (body) body->ApplyTorque(torque, /*wake=*/true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
  if (body) body->ApplyLinearImpulseToCenter(ToBox2D(impulse), /*wake=*/true);
}

// Needs a body, unlike the velocity getters.
RigidBody::Pose RigidBody::SimulatedPose() const { return {FromBox2D(body->GetPosition()), Degrees(body->GetAngle())}; }

void RigidBody::FollowNode() {
  // Asked for every body before each step and after its contacts are told, and most were last moved by the physics.
  if (const std::uint32_t version = node->TransformVersion(); std::exchange(shownVersion, version) == version) return;
  const Pose now{node->WorldPosition(), node->WorldRotation()};
  if (now.position == shown.position && now.degrees == shown.degrees) return;
  // Both poses jump, so the node isn't drawn sliding from its old place: moved from 0 to 10, it
  // shows at 10 for any `sinceLastStep`.
  beforeLastStep = shown = now;
  body->SetTransform(ToBox2D(now.position), Radians(now.degrees));
}

void RigidBody::MoveNode(float sinceLastStep, ParentSpace& space) {
  const bool standing = type == BodyType::Static || (type == BodyType::Kinematic && Velocity() == Vec2(0));
  if (standing || !simulated) return;
  const Pose now = SimulatedPose();
  // From 2 to 4 with `sinceLastStep` at 0.25 gives 2.5. The body itself stays at 4.
  const Vec2 position = Lerp(beforeLastStep.position, now.position, sinceLastStep);
  if (const Node* parent = node->Parent()) {
    // As `Node::SetWorldPosition` works it out, without inverting the parent's transform for every body.
    if (const std::uint32_t version = parent->TransformVersion(); space.parent != parent || space.version != version)
      space = {parent, version, parent->ToWorld().Inverse()};
    node->SetLocalPosition(space.fromWorld.Point(position));
  } else {
    node->SetLocalPosition(position);
  }
  if (turnsNode) {
    node->SetRotation(Lerp(beforeLastStep.degrees, now.degrees, sinceLastStep) - node->Parent()->WorldRotation());
  }
  // Read back from the node, since rounding, or `turnsNode` being off, can make its pose differ
  // from the one worked out above. `FollowNode` would take a difference for an outside move and
  // pull the body back to the shown pose.
  shown = {node->WorldPosition(), node->WorldRotation()};
  shownVersion = node->TransformVersion();
}

}  // namespace engine
