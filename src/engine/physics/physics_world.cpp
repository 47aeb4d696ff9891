#include "engine/physics/physics_world.h"

#include <box2d/b2_timer.h>

#include <optional>

#include "engine/base/services.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace engine {
namespace {

/// Box2D hands out a fixture's place in its broad phase only through the box at its head.
std::int32_t ProxyOf(const b2Fixture& fixture) {
  return reinterpret_cast<const b2FixtureProxy&>(fixture.GetAABB(0)).proxyId;
}

/// As Box2D tests a sensor's contact.
bool Overlaps(const b2Fixture& a, const b2Fixture& b) {
  return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(), b.GetBody()->GetTransform());
}

/// A circle and a polygon that are plainly apart, or the circle's centre plainly inside, without Box2D's general test;
/// nothing where the outcome is close enough for its rounding to count.
std::optional<bool> PlainlyOverlap(const b2Fixture& polygon, b2Vec2 centre, float radius) {
  constexpr float kMargin = b2_linearSlop;
  const auto& shape = static_cast<const b2PolygonShape&>(*polygon.GetShape());
  const b2Vec2 local = b2MulT(polygon.GetBody()->GetTransform(), centre);
  float out = -b2_maxFloat;
  for (int i = 0; i < shape.m_count; ++i) out = std::max(out, b2Dot(shape.m_normals[i], local - shape.m_vertices[i]));
  if (out < -kMargin) return true;
  if (out > radius + shape.m_radius + kMargin) return false;
  return std::nullopt;
}

/// Rings and balls: what Box2D's general test comes to for two circles, to the bit, without its walk.
bool Overlaps(b2Vec2 centreA, float radiusA, b2Vec2 centreB, float radiusB) {
  return b2Distance(centreA, centreB) - (radiusA + radiusB) < 10 * b2_epsilon;
}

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

void PhysicsWorld::Renew(b2Body& body) {
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    Collider& collider = ColliderOf(fixture);
    ForgetMeetings(collider);
    collider.pairs.clear();
    Forget(*fixture);
  }
}

void PhysicsWorld::Forget(const b2Fixture& shape) {
  std::erase_if(meetings, [&](const Meeting& meeting) { return meeting.trigger == &shape; });
  for (RigidBody* body : bodies) {
    for (b2Fixture* fixture = body->body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      Collider& collider = ColliderOf(fixture);
      std::erase(collider.meets, &shape);
      std::erase_if(collider.pairs, [&](const auto& pair) { return pair.other == &shape; });
    }
  }
}

void PhysicsWorld::ForgetMeetings(Collider& shape) {
  if (std::exchange(shape.meets, {}).empty()) return;
  std::erase_if(meetings, [&](const Meeting& meeting) { return meeting.shape == &shape; });
}

void PhysicsWorld::Update(float gameSeconds) {
  if (bodies.empty()) return;
  // A step follows the nodes itself.
  if (unsimulatedSeconds + gameSeconds < Physics::kStepSeconds) EachBody([](RigidBody& body) { body.FollowNode(); });
  for (unsimulatedSeconds += gameSeconds; unsimulatedSeconds >= Physics::kStepSeconds;) {
    unsimulatedSeconds -= Physics::kStepSeconds;
    Step();
  }
  MoveNodes(static_cast<float>(unsimulatedSeconds / Physics::kStepSeconds));
}

template <class Each>
void PhysicsWorld::EachBody(Each each) {
  // Each hop, from the body to its node and Box2D's body, then to the node's children (which a move marks), is asked
  // for a few turns before the next is read.
  for (std::size_t i = 0, count = bodies.size(); i < count; ++i) {
    if (i + 12 < count) __builtin_prefetch(bodies[i + 12]);
    if (i + 8 < count) {
      bodies[i + 8]->node->Prefetch();
      __builtin_prefetch(bodies[i + 8]->body);
    }
    if (i + 4 < count) __builtin_prefetch(bodies[i + 4]->node->ChildrenInPlace().data());
    if (i + 2 < count) {
      for (const auto& child : bodies[i + 2]->node->ChildrenInPlace()) __builtin_prefetch(child.get());
    }
    each(*bodies[i]);
  }
}

void PhysicsWorld::FollowNodes() {
  EachBody([](RigidBody& body) { body.FollowNode(); });
  FollowColliders();
}

void PhysicsWorld::FollowColliders() {
  // The nodes lie anywhere on the heap, and nearly none has moved: each is asked for a few turns before it is read.
  constexpr std::size_t kReadAhead = 8;
  for (std::size_t i = 0, count = colliders.size(); i < count; ++i) {
    if (i + kReadAhead < count) __builtin_prefetch(colliders[i + kReadAhead].node);
    Follower& each = colliders[i];
    const std::uint32_t version = each.node->TransformVersion();
    if (std::exchange(each.version, version) == version && !each.fresh) continue;
    each.collider->FollowNode(std::exchange(each.fresh, false));
  }
}

void PhysicsWorld::Step() {
  // A collider that follows its node changes no body's pose, so each body's is read as the body follows its node.
  EachBody([](RigidBody& body) {
    body.FollowNode();
    body.beforeLastStep = body.SimulatedPose();
  });
  FollowColliders();
  SenseStandingTriggers();
  world.Step(Physics::kStepSeconds, kVelocityIterations, kPositionIterations);
  Enter(0);
  ++stepCount;
  if (begun.empty()) return;

  // Handlers see the nodes where the contact happened.
  MoveNodes(1);
  // Swapped, not moved, so that both lists keep their room from step to step.
  reporting.swap(begun);
  for (const Contact& contact : reporting) {
    Report(contact.a, contact.b);
    Report(contact.b, contact.a);
  }
  reporting.clear();
  EachBody([](RigidBody& body) { body.FollowNode(); });
}

void PhysicsWorld::MoveNodes(float sinceLastStep) {
  RigidBody::ParentSpace space;
  EachBody([&](RigidBody& body) { body.MoveNode(sinceLastStep, space); });
}

void PhysicsWorld::Report(const Ref<Collider>& collider, const Ref<Collider>& other) {
  if (!TakesPart(collider) || !TakesPart(other)) return;
  const bool trigger = collider->isTrigger || other->isTrigger;
  collider->node->Notify(
      [&](Component& component) { trigger ? component.OnTriggerEnter(*other) : component.OnCollisionEnter(*other); });
}

bool PhysicsWorld::HasMoved(b2Body& body) {
  const auto* rigidBody = reinterpret_cast<const RigidBody*>(body.GetUserData().pointer);
  if (!rigidBody) return false;
  const RigidBody::Pose now = rigidBody->SimulatedPose();
  return now.position != rigidBody->beforeLastStep.position || now.degrees != rigidBody->beforeLastStep.degrees;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  // Box2D tests its contacts newest first, then solves the step: a contact that begins after an older one, or once a
  // body has moved, begins after every contact it tested.
  const std::uint64_t met = MetOf(a, b);
  solving |= met > lastBegun || HasMoved(*a->GetBody()) || HasMoved(*b->GetBody());
  lastBegun = met;
  Enter(solving ? 0 : met);
  begun.push_back({ColliderOf(a), ColliderOf(b)});
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  ++pairsFound;
  solving |= world.IsLocked();
  const bool standsA = IsStandingTrigger(a);
  const bool standsB = IsStandingTrigger(b);
  b2Fixture* moving = a->GetBody()->GetType() == b2_dynamicBody ? a : b;
  b2Fixture* other = moving == a ? b : a;
  Collider& collider = ColliderOf(moving);
  if (standsA || standsB) {
    // Box2D keeps no contact of a pair refused, so it asks again whenever either box moves while they meet.
    if (std::ranges::find(collider.meets, other) != collider.meets.end()) return false;
    // Its contact of a circle and a polygon puts the polygon first.
    const bool swapped = a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_polygon;
    if (!Meet(a, b)) return false;
    collider.meets.push_back(other);
    Meeting& meeting = meetings.emplace_back();
    meeting.overlapping = false;
    meeting.triggerFirst = standsA != swapped;
    meeting.shape = &collider;
    meeting.trigger = other;
    meeting.met = pairsFound;
    Place(meeting);
    return false;
  }
  if (!Meet(a, b)) return false;
  // Box2D asks only about a pair it holds no contact of: what is kept of this one is of a contact dropped.
  if (const auto kept = std::ranges::find(collider.pairs, other, &Collider::Pair::other);
      kept != collider.pairs.end()) {
    kept->met = pairsFound;
  } else {
    collider.pairs.push_back({other, pairsFound});
  }
  return true;
}

bool PhysicsWorld::Meet(b2Fixture* a, b2Fixture* b) const {
  const std::string& layerA = ColliderOf(a).node->layer;
  const std::string& layerB = ColliderOf(b).node->layer;
  for (const auto& [first, second] : ignoredLayers) {
    if ((first == layerA && second == layerB) || (first == layerB && second == layerA)) return false;
  }
  return true;
}

void PhysicsWorld::SenseStandingTriggers() {
  // Box2D pairs the shapes added or moved since its last step at the start of the next, before it tests its contacts.
  // Pairing them here first finds the same pairs in the same order, and the step finds none left.
  const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
  const b2BroadPhase& boxes = world.GetContactManager().m_broadPhase;

  // Each moving shape is read once, for all of its meetings.
  for (RigidBody* body : bodies) {
    for (b2Fixture* fixture = body->body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      Collider& collider = ColliderOf(fixture);
      // Also the shapes of a body switched off, which have no place in the broad phase.
      if (collider.meets.empty() && collider.pairs.empty()) continue;
      const std::int32_t proxy = ProxyOf(*fixture);
      if (!collider.meets.empty()) {
        // Box2D asks about its pairs again as it solves the step, and each ask searches the shape's triggers.
        __builtin_prefetch(collider.meets.data());
        const b2AABB& box = boxes.GetFatAABB(proxy);
        const b2Shape& shape = *fixture->GetShape();
        Collider::Sensed& sensed = collider.sensed;
        sensed.lower = FromBox2D(box.lowerBound);
        sensed.upper = FromBox2D(box.upperBound);
        sensed.radius = 0;
        if (shape.GetType() == b2Shape::e_circle) {
          const auto& circle = static_cast<const b2CircleShape&>(shape);
          sensed.centre = FromBox2D(b2Mul(fixture->GetBody()->GetTransform(), circle.m_p));
          sensed.radius = circle.m_radius;
        }
      }
      // Where Box2D drops a contact.
      if (collider.pairs.size() >= 2 * collider.pairsCounted + 8) {
        std::erase_if(collider.pairs,
                      [&](const Collider::Pair& pair) { return !boxes.TestOverlap(proxy, ProxyOf(*pair.other)); });
        collider.pairsCounted = collider.pairs.size();
      }
    }
  }

  // Then the meetings, straight through the one list. Nearly always nothing has moved but the moving shapes, and a
  // ring and a ball are told apart without reading either's shape.
  std::ranges::sort(movedTriggers);
  auto kept = meetings.begin();
  for (Meeting& meeting : meetings) {
    if (!movedTriggers.empty() && std::ranges::binary_search(movedTriggers, meeting.trigger)) Place(meeting);
    Collider& collider = *meeting.shape;
    const Collider::Sensed& sensed = collider.sensed;
    if (!b2TestOverlap(b2AABB{ToBox2D(sensed.lower), ToBox2D(sensed.upper)},
                       b2AABB{ToBox2D(meeting.lower), ToBox2D(meeting.upper)})) {
      std::erase(collider.meets, meeting.trigger);
      continue;
    }
    b2Fixture* a = meeting.triggerFirst ? meeting.trigger : collider.fixture;
    b2Fixture* b = meeting.triggerFirst ? collider.fixture : meeting.trigger;
    bool overlapping;
    if (sensed.radius == 0) {
      overlapping = Overlaps(*a, *b);
    } else if (meeting.radius > 0) {
      overlapping = Overlaps(ToBox2D(meeting.centre), meeting.radius, ToBox2D(sensed.centre), sensed.radius);
    } else {
      const std::optional<bool> plainly = PlainlyOverlap(*meeting.trigger, ToBox2D(sensed.centre), sensed.radius);
      overlapping = plainly ? *plainly : Overlaps(*a, *b);
    }
    if (overlapping && !meeting.overlapping) entering.push_back({meeting.met, a, b});
    meeting.overlapping = overlapping;
    if (&*kept != &meeting) *kept = meeting;
    ++kept;
  }
  meetings.erase(kept, meetings.end());
  movedTriggers.clear();
  std::ranges::sort(entering, {}, &Entering::met);
  solving = false;
  lastBegun = ~std::uint64_t{0};
}

void PhysicsWorld::Place(Meeting& meeting) const {
  const b2Fixture& trigger = *meeting.trigger;
  const b2AABB& box = world.GetContactManager().m_broadPhase.GetFatAABB(ProxyOf(trigger));
  meeting.lower = FromBox2D(box.lowerBound);
  meeting.upper = FromBox2D(box.upperBound);
  meeting.radius = 0;
  if (trigger.GetShape()->GetType() != b2Shape::e_circle) return;
  const auto& circle = static_cast<const b2CircleShape&>(*trigger.GetShape());
  meeting.centre = FromBox2D(b2Mul(trigger.GetBody()->GetTransform(), circle.m_p));
  meeting.radius = circle.m_radius;
}

std::uint64_t PhysicsWorld::MetOf(b2Fixture* a, b2Fixture* b) const {
  for (const auto [moving, other] : {std::pair(a, b), std::pair(b, a)}) {
    const auto& pairs = ColliderOf(moving).pairs;
    if (const auto kept = std::ranges::find(pairs, other, &Collider::Pair::other); kept != pairs.end())
      return kept->met;
  }
  return 0;
}

void PhysicsWorld::Enter(std::uint64_t after) {
  for (; !entering.empty() && entering.back().met > after; entering.pop_back())
    begun.push_back({ColliderOf(entering.back().a), ColliderOf(entering.back().b)});
}

std::vector<Collider*> PhysicsWorld::CollidersOf(std::string_view layer) {
  FollowNodes();
  std::vector<Collider*> found;
  for (auto each = colliders.rbegin(); each != colliders.rend(); ++each) {
    Collider* collider = each->collider;
    if (collider->fixture && collider->node->layer == layer && !collider->IsBeingDestroyed()) found.push_back(collider);
  }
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

// Box2D reads the clock for a profile of each step that nothing here reads: twice for every time of impact, which a
// pile asks for hundreds of times a step, and twice around every island. The library reaches its timer through the
// program's symbols, so these take the place of its own, and a step reads no clock.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
