#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>

#include "engine/prelude.h"

/// A point with depth. The scene is flat and lies at z = 0; z grows away from the viewer.
using Vec3 = glm::vec3;

namespace Vector3Ext {
float SqrDistance(Vec3 from, Vec3 to);
inline float Distance(Vec3 from, Vec3 to) { return glm::distance(from, to); }
/// The heading about the vertical axis in degrees: 0 along z, 90 along x.
float AngleY(Vec3 from, Vec3 to);
}  // namespace Vector3Ext

namespace Vector2Ext {
inline Vec3 ToVector3(Vec2 from, float z = 0) { return {from, z}; }
inline float SqrDistance(Vec2 from, Vec2 to) { return Vector3Ext::SqrDistance(ToVector3(from), ToVector3(to)); }
inline float Distance(Vec2 from, Vec2 to) { return glm::distance(from, to); }
inline float AngleY(Vec2 from, Vec2 to) { return Vector3Ext::AngleY(ToVector3(from), ToVector3(to)); }
}  // namespace Vector2Ext

namespace Vector4Ext {
inline Vec3 ToXYZ(glm::vec4 v) { return Vec3(v); }
}  // namespace Vector4Ext

namespace MathExt {
/// Unlike `std::clamp` it takes ends that cross: `max` wins.
constexpr std::int64_t Clamp(std::int64_t value, std::int64_t min, std::int64_t max) {
  return std::min(max, std::max(min, value));
}
}  // namespace MathExt

namespace RectExt {
/// The corner that the rectangle is given by.
inline Vec2 TopLeft(const Rect& rect) { return rect.min; }
inline Vec2 Center(const Rect& rect) { return rect.Centre(); }
Rect ScaleSizeBy(const Rect& rect, Vec2 scale, Vec2 pivotPoint);
inline Rect ScaleSizeBy(const Rect& rect, float scale, Vec2 pivotPoint) {
  return ScaleSizeBy(rect, Vec2(scale), pivotPoint);
}
inline Rect ScaleSizeBy(const Rect& rect, Vec2 scale) { return ScaleSizeBy(rect, scale, rect.Centre()); }
inline Rect ScaleSizeBy(const Rect& rect, float scale) { return ScaleSizeBy(rect, Vec2(scale)); }
}  // namespace RectExt

namespace ColorExt {
/// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name such as "teal". Anything else gives clear black.
Color Parse(std::string_view htmlColor);
}  // namespace ColorExt
