#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>
#include <numbers>

namespace engine {

/// The world, canvases and the screen all have x to the right and y up.
using Vec2 = glm::vec2;

inline constexpr float kPi = std::numbers::pi_v<float>;
constexpr float Radians(float degrees) { return degrees * kPi / 180; }
constexpr float Degrees(float radians) { return radians * 180 / kPi; }

constexpr float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

/// Not clamped: an overshooting ease passes through.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// Where `value` lies between the ends, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0.f : Clamp01((value - from) / (to - from));
}

/// Cuts the fraction off and stops at the type's limits; NaN gives 0.
template <std::integral T>
constexpr T Saturate(double value) {
  using Limits = std::numeric_limits<T>;
  if (value != value) return 0;
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  return static_cast<T>(value);
}

/// The nearest integer; halves go to the even one.
inline int RoundToInt(double value) { return Saturate<int>(std::nearbyint(value)); }

/// One step of a critically damped approach to `target`. The caller keeps `velocity` between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds);

struct Rect {
  Vec2 min{0};
  Vec2 size{0};

  static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.f, size}; }
  Vec2 Max() const { return min + size; }
  Vec2 Centre() const { return min + size / 2.f; }
  bool Contains(Vec2 point) const;
  /// Whether the two share more than an edge.
  bool Overlaps(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

/// A position, rotation and scale in one: the images of the two axes and of the origin.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin{0};

  static Affine From(Vec2 position, float degrees, Vec2 scale);
  Vec2 Direction(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  Vec2 Point(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
  Affine operator*(const Affine& inner) const { return {Direction(inner.x), Direction(inner.y), Point(inner.origin)}; }
  float Determinant() const { return x.x * y.y - x.y * y.x; }
  /// A transform scaled to nothing has no inverse; every point then maps to the origin.
  Affine Inverse() const;
  /// The upright box around the image of `rect`.
  Rect Bounds(const Rect& rect) const;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const Color&) const = default;
};

}  // namespace engine
