#pragma once

#include "engine/prelude.h"

/// Jumps along a smooth curve from where the node stands to `target`, in the world.
namespace TweenExt {

/// Through the midpoint raised by `jumpPower`.
Tween DOJump3D(Node& node, Vec2 target, float jumpPower, float duration);
Tween DOJump3D(Node& node, Vec2 target, float duration, Vec2 midPointOffset);
/// The offsets are from the points one and two thirds of the way.
Tween DOJump3D(Node& node, Vec2 target, float duration, Vec2 midPointOffset1, Vec2 midPointOffset2);

}  // namespace TweenExt
