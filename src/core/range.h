#pragma once

#include <string>

#include "engine/prelude.h"

namespace kivra {

/// Two ends, both included. Nothing keeps them in order until `Validate` is called.
struct Range {
  float min = 0;
  float max = 0;

  static Range By(float min, float max) { return {min, max}; }

  float Length() const { return max - min; }
  float Random() const;
  /// A rounded `Random()`, so each end comes up half as often as a value between them.
  int RandomInt() const;
  bool InRange(float value) const { return min <= value && value <= max; }
  void Validate();
  /// The length of the overlap with `range`.
  float IntersectValue(const Range& range) const;
  float Lerp(float t) const { return engine::Lerp(min, max, Clamp01(t)); }
  float InverLerp(float value) const { return InverseLerp(min, max, value); }
  std::string ToString() const;

  void Fields(Archive& a) { a("min", min)("max", max); }
  bool operator==(const Range&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;

  Size operator*(float value) const { return {width * value, height * value}; }

  void Fields(Archive& a) { a("width", width)("height", height); }
  bool operator==(const Size&) const = default;
};

}  // namespace kivra
