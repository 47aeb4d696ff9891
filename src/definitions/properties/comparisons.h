#pragma once

#include "definitions/properties/stat_definition.h"

namespace kivra {

enum class CompareFunc { None, LessThan, LessOrEqual, Equal, GreaterOrEqual, Greater, NotEqual };

/// A condition on a player's stat or balance.
struct ComparableValueInt {
  int contentId = kNoId;
  CompareFunc compareType = CompareFunc::Equal;
  int value = 0;

  /// `statValue` stands on the left of the comparison. `None` accepts everything.
  bool Compare(int statValue) const;
  void Fields(Archive& a);
};

/// A condition on an item's stat.
struct StatFilter {
  std::string name;
  CompareFunc type = CompareFunc::None;
  StatValue value;

  explicit StatFilter(std::string name = {}) : name(std::move(name)) {}

  /// Only integers can be ordered: anything else throws `InvalidCast`.
  bool Satify(const StatDetail& stat) const;
  void Fields(Archive& a);
};

}  // namespace kivra
