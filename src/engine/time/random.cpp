/*
 * Every draw advances one 64-bit state, so a result depends only on the seed and the draws before
 * it. The two application-local generators share the method but no state.
 */
#include "engine/time/random.h"

#include "engine/base/services.h"

namespace engine {
namespace {

AppLocal<RandomGenerator> gameGenerator;
AppLocal<RandomGenerator> cosmeticGenerator;

}  // namespace

// SplitMix64. The standard distributions differ between libraries, which would break replays.
std::uint64_t RandomGenerator::Next() {
  std::uint64_t bits = state += 0x9E3779B97F4A7C15;
  bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
  return bits ^ bits >> 31;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widened before subtracting: from -2'000'000'000 to 2'000'000'000 the count is 4'000'000'000,
  // too large for an int.
  const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

float RandomGenerator::Range(float min, float max) {
  constexpr std::uint64_t kSteps = (1 << 24) - 1;
  return std::lerp(min, max, static_cast<float>(Next() & kSteps) / kSteps);
}

Vec2 RandomGenerator::InsideUnitCircle() {
  const float angle = Range(0.f, 2 * kPi);
  // The square root spreads points evenly by area: a quarter of them fall within radius 0.5.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Range(0.f, 1.f));
}

RandomGenerator& Random::Generator() { return *gameGenerator; }

RandomGenerator& Random::Cosmetic() { return *cosmeticGenerator; }

}  // namespace engine
