#pragma once

#include <cstdint>

#include "definitions/records.h"

namespace kivra {

/// A value that a player stat must reach.
struct StatRequireDetail {
  int statId = kNoId;
  std::int64_t value = 1;

  bool Satify(std::int64_t current) const { return current >= value; }
  void Fields(Archive& a) { a("statId", statId)("value", value); }
};

}  // namespace kivra
