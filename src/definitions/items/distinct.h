#pragma once

#include <cstdint>
#include <string>

#include "engine/prelude.h"

namespace kivra {

/// The value of a property that tells owned items of one kind apart.
template <class Value>
struct Distinct {
  int id = 0;
  Value value = 0;
  std::string name;

  Distinct() = default;
  Distinct(int id, Value value) : id(id), value(value) {}

  void Fields(Archive& a) { a("id", id)("value", value)("name", name); }
};

using DistinctStat = Distinct<int>;
using DistinctEnum = Distinct<std::uint8_t>;

}  // namespace kivra
