/*
 * Computes random values, overlap and text for a range.
 */
#include "core/range.h"

namespace kivra {

float Range::Random() const { return engine::Random::Range(min, max); }

int Range::RandomInt() const { return RoundToInt(min == max ? min : Random()); }

void Range::Validate() {
  if (min > max) std::swap(min, max);
}

float Range::IntersectValue(const Range& range) const {
  // (0, 5) and (3, 9) overlap by 5 - 3 = 2; ranges that lie apart give a negative difference,
  // hence the 0.
  return std::max(0.f, std::min(max, range.max) - std::max(min, range.min));
}

std::string Range::ToString() const { return Format("({0}, {1})", min, max); }

}  // namespace kivra
