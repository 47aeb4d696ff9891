#pragma once

#include <string>
#include <string_view>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

/// 2D physics in world units, in fixed steps of game time. Contacts reach `Component::OnCollisionEnter` and
/// `OnTriggerEnter` after the step in which they began, so a handler may change anything.
namespace engine::Physics {

inline constexpr float kStepSeconds = 0.02f;
inline constexpr Vec2 kGravity{0, -9.81f};

/// Colliders on nodes of these two layers pass through each other unnoticed.
void IgnoreContacts(std::string layer, std::string otherLayer);

/// The collider of that layer under the point, triggers included; the one enabled last when there are several.
Ref<Collider> OverlapPoint(Vec2 worldPoint, std::string_view layer);
/// The first collider of that layer on the way from one point to the other.
Ref<Collider> Raycast(Vec2 from, Vec2 to, std::string_view layer);

/// How many steps have been taken.
long StepCount();

/// Takes the steps that this frame's game time holds. For the application.
void Update();

}  // namespace engine::Physics
