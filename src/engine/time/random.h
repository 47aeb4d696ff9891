#pragma once

#include <cstdint>
#include <utility>

#include "engine/base/math.h"

namespace engine {

/// Gives the same numbers for the same seed on every machine.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) : state(seed) {}

  std::uint64_t Next();
  /// From `min` up to but not including `max`; `min` when the range is empty.
  int Range(int min, int max);
  /// From `min` to `max`, both included.
  float Range(float min, float max);
  Vec2 InsideUnitCircle();

 private:
  std::uint64_t state;
};

/// The application's generator. Whatever decides the game draws from it.
namespace Random {

RandomGenerator& Generator();
inline void Seed(std::uint64_t seed) { Generator() = RandomGenerator(seed); }
inline int Range(int min, int max) { return Generator().Range(min, max); }
inline float Range(float min, float max) { return Generator().Range(min, max); }
inline float Value() { return Range(0.f, 1.f); }
inline Vec2 InsideUnitCircle() { return Generator().InsideUnitCircle(); }

/// A second generator for sparks, shakes and sounds, so that how the game looks never changes how it plays.
RandomGenerator& Cosmetic();

}  // namespace Random
}  // namespace engine
