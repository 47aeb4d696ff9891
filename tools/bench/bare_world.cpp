/*
 * Rebuilds the running physics world body by body in a Box2D world of its own, and steps that one.
 * The constructor does all the copying: it reads each body and fixture back into a definition and
 * creates the copy from it. Each copied fixture points at its layer's name, which ShouldCollide
 * reads during a step.
 */
#include "bench/bare_world.h"

#include "engine/base/services.h"
#include "engine/physics/physics_world.h"

namespace bench {
namespace {

// Takes velocities and the awake flag too, so the copy goes on from the middle of a motion.
b2BodyDef DefinitionOf(b2Body& body) {
  b2BodyDef definition;
  definition.type = body.GetType();
  definition.position = body.GetPosition();
  definition.angle = body.GetAngle();
  definition.linearVelocity = body.GetLinearVelocity();
  definition.angularVelocity = body.GetAngularVelocity();
  definition.linearDamping = body.GetLinearDamping();
  definition.angularDamping = body.GetAngularDamping();
  definition.allowSleep = body.IsSleepingAllowed();
  definition.awake = body.IsAwake();
  definition.fixedRotation = body.IsFixedRotation();
  definition.bullet = body.IsBullet();
  definition.enabled = body.IsEnabled();
  definition.gravityScale = body.GetGravityScale();
  return definition;
}

// The shape still belongs to the given fixture; CreateFixture clones it. User data is left for the
// caller to set.
b2FixtureDef DefinitionOf(b2Fixture& fixture) {
  b2FixtureDef definition;
  definition.shape = fixture.GetShape();
  definition.friction = fixture.GetFriction();
  definition.restitution = fixture.GetRestitution();
  definition.restitutionThreshold = fixture.GetRestitutionThreshold();
  definition.density = fixture.GetDensity();
  definition.isSensor = fixture.IsSensor();
  definition.filter = fixture.GetFilterData();
  return definition;
}

// Works only for fixtures made by the constructor below, which stores the address of a string in
// their user data.
const std::string& LayerOf(b2Fixture* fixture) {
  return *reinterpret_cast<const std::string*>(fixture->GetUserData().pointer);
}

}  // namespace

BareWorld::BareWorld()
    : world(engine::Service<engine::PhysicsWorld>().world.GetGravity()),
      ignoredLayers(engine::Service<engine::PhysicsWorld>().ignoredLayers) {
  world.SetContactFilter(this);
  for (b2Body* body = engine::Service<engine::PhysicsWorld>().world.GetBodyList(); body; body = body->GetNext()) {
    const b2BodyDef definition = DefinitionOf(*body);
    b2Body& copy = *world.CreateBody(&definition);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      b2FixtureDef fixtureDefinition = DefinitionOf(*fixture);
      // A deque keeps its elements in place as it grows, so the addresses handed out earlier stay
      // valid. In a vector they would not.
      fixtureDefinition.userData.pointer =
          reinterpret_cast<std::uintptr_t>(&layers.emplace_back(engine::ColliderOf(fixture).node->layer));
      copy.CreateFixture(&fixtureDefinition);
    }
    // Comes after the fixtures, because creating each one works the mass out again from its
    // density and would overwrite a mass set by hand.
    b2MassData mass;
    body->GetMassData(&mass);
    copy.SetMassData(&mass);
  }
}

// Ignored pairs have no order, so both are tried. This replaces Box2D's own test of categories and
// masks, which therefore plays no part here.
bool BareWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const std::string& layerA = LayerOf(a);
  const std::string& layerB = LayerOf(b);
  return std::none_of(ignoredLayers.begin(), ignoredLayers.end(), [&](const auto& pair) {
    return (pair.first == layerA && pair.second == layerB) || (pair.first == layerB && pair.second == layerA);
  });
}

// Zero or a negative number takes no step.
void BareWorld::Step(long steps) {
  for (; steps > 0; --steps)
    world.Step(engine::Physics::kStepSeconds, engine::PhysicsWorld::kVelocityIterations,
               engine::PhysicsWorld::kPositionIterations);
}

}  // namespace bench
