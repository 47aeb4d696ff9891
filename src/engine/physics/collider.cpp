/*
 * Gives a collider its Box2D shape and keeps it in line with its node. Enabling only enters the
 * collider in the world's list; the shape is made when the world next calls `FollowNode`, which
 * leads through `Reshape` to `Attach`. It sits on the rigid body's Box2D body, or on a static one
 * of the collider's own. Disabling takes back both the shape and the entry.
 */
#include "engine/physics/collider.h"

#include "engine/base/services.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// Box2D cannot make a polygon whose corners it would weld together. A shape scaled below this is left out.
constexpr float kThinnest = 2 * b2_linearSlop;

// Needs at least one corner. Measures the upright box around the corners, so 1 by 0 is too thin.
bool IsTooThin(const std::vector<b2Vec2>& corners) {
  b2AABB box{corners.front(), corners.front()};
  for (const b2Vec2 corner : corners) box.Combine({corner, corner});
  const b2Vec2 size = 2 * box.GetExtents();
  return size.x < kThinnest || size.y < kThinnest;
}

}  // namespace

Collider::~Collider() {
  // The world's list holds a plain pointer to this collider.
  if (IsActiveAndEnabled()) Collider::OnDisable();
}

Ref<RigidBody> Collider::Body() const { return node->Get<RigidBody>(); }

void Collider::OnEnable() { Service<PhysicsWorld>().colliders.push_back({this, node, 0, /*fresh=*/true}); }

void Collider::OnDisable() {
  Detach();
  std::erase_if(Service<PhysicsWorld>().colliders, [this](const auto& each) { return each.collider == this; });
}

void Collider::FollowNode(bool fresh) {
  const Affine& now = node->ToWorld();
  if (!fresh && now.origin == placed.origin && now.x == placed.x && now.y == placed.y) return;
  placed = now;
  if (fixture && IsStandingTrigger(fixture)) {
    // A meeting keeps a copy of its trigger's place, which the world renews only for the triggers
    // listed here.
    auto& moved = Service<PhysicsWorld>().movedTriggers;
    if (std::ranges::find(moved, fixture) == moved.end()) moved.push_back(fixture);
  }
  // Reshaping may make or drop `ownBody`, so it comes before that body is moved.
  if (const Vec2 newScale = node->WorldScale(); fresh || newScale != scale) Reshape(newScale);
  if (ownBody) ownBody->SetTransform(ToBox2D(now.origin), Radians(node->WorldRotation()));
}

void Collider::Unplace() {
  auto& all = Service<PhysicsWorld>().colliders;
  const auto found = std::ranges::find(all, this, &PhysicsWorld::Follower::collider);
  if (found != all.end()) found->fresh = true;
}

void Collider::Reshape(Vec2 newScale) {
  scale = newScale;
  const Outline outline = GetOutline();
  b2CircleShape circle;
  circle.m_p = ToBox2D(offset * scale);
  // A circle stays a circle under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
  circle.m_radius = outline.radius * std::max(std::abs(scale.x), std::abs(scale.y));
  std::vector<b2Vec2> corners;
  for (const Vec2 corner : outline.corners) corners.push_back(ToBox2D((corner + offset) * scale));

  // Left out until its scale changes again.
  if (corners.empty() ? circle.m_radius < kThinnest : IsTooThin(corners)) return DropShape();

  // An attached shape changes in place, since a new one would enter everything that it touches again.
  if (corners.empty()) {
    if (!fixture) Attach(circle);
    *static_cast<b2CircleShape*>(fixture->GetShape()) = circle;
  } else {
    b2PolygonShape polygon;
    // `Set` builds the hull anew, so it does not matter that a negative scale can reverse the
    // corners' order.
    polygon.Set(corners.data(), static_cast<int>(corners.size()));
    if (!fixture) Attach(polygon);
    *static_cast<b2PolygonShape*>(fixture->GetShape()) = polygon;
  }
  // Box2D does not recompute a body's mass when a shape is overwritten in place.
  if (!ownBody) Body()->UpdateMass();
}

void Collider::Attach(const b2Shape& shape) {
  const Ref<RigidBody> rigidBody = Body();
  b2Body* body = rigidBody ? rigidBody->body : nullptr;
  if (!body) {
    b2BodyDef standing;
    standing.position = ToBox2D(placed.origin);
    body = ownBody = Service<PhysicsWorld>().world.CreateBody(&standing);
  }

  b2FixtureDef definition;
  definition.shape = &shape;
  definition.density = 1;
  definition.isSensor = isTrigger;
  definition.friction = friction;
  definition.restitution = bounciness;
  definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  fixture = body->CreateFixture(&definition);
}

void Collider::Detach() {
  // Without this mark, a node that has not moved would not get its shape back.
  Unplace();
  DropShape();
}

void Collider::DropShape() {
  pairs.clear();
  if (!fixture) return;
  // The world's records point to the fixture, so they go before it is destroyed.
  Service<PhysicsWorld>().ForgetMeetings(*this);
  Service<PhysicsWorld>().Forget(*fixture);
  b2Body* body = fixture->GetBody();
  body->DestroyFixture(std::exchange(fixture, nullptr));
  if (ownBody) body->GetWorld()->DestroyBody(std::exchange(ownBody, nullptr));
}

Collider::Outline BoxCollider::GetOutline() const {
  const Vec2 half = size / 2.f;
  return {0, {-half, {half.x, -half.y}, half, {-half.x, half.y}}};
}

}  // namespace engine
