/*
 * Makes a node jump by sending it along a Catmull-Rom curve, which runs through one or two raised
 * points on its way to the target.
 */
#include "core/extensions/tween_ext.h"

namespace TweenExt {

Tween DOJump3D(Node& node, Vec2 target, float jumpPower, float duration) {
  return DOJump3D(node, target, duration, Vec2(0, jumpPower));
}

Tween DOJump3D(Node& node, Vec2 target, float duration, Vec2 midPointOffset) {
  // From (0, 0) to (100, 0) with an offset of (0, 50), the curve passes through (50, 50).
  const Vec2 middle = Lerp(node.WorldPosition(), target, 0.5f) + midPointOffset;
  return Tween::Path(node, {middle, target}, duration, PathType::CatmullRom);
}

Tween DOJump3D(Node& node, Vec2 target, float duration, Vec2 midPointOffset1, Vec2 midPointOffset2) {
  const Vec2 first = Lerp(node.WorldPosition(), target, 1 / 3.f) + midPointOffset1;
  const Vec2 second = Lerp(node.WorldPosition(), target, 2 / 3.f) + midPointOffset2;
  return Tween::Path(node, {first, second, target}, duration, PathType::CatmullRom);
}

}  // namespace TweenExt
