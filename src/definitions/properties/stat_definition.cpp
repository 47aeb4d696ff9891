/*
 * Stores stats and holds numbers to their ranges. `Lowest` and `Highest` merge the limits of the
 * number kind with the optional authored bounds; `Allows` tests against that range and `Bounded`
 * clamps to it. The kind comes from the caller or the value, not from `type`.
 */
#include "definitions/properties/stat_definition.h"

#include <algorithm>
#include <cmath>
#include <limits>

void StatDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  ColumnFields(a);
  a("type", type)("initValue", initValue)("safe", safe)("deletable", deletable)("sync", sync);
  a("layer", layer)("progress", progress)("lockContent", lockContent)("progressType", progressType);
  a("savable", savable)("distinct", distinct)("minValue", minValue)("maxValue", maxValue)("amount", amount);
  // `std::clamp` in `Bounded` needs the low end to be no higher than the high end. A minimum of 10
  // with a maximum of 5 fails here; equal bounds pass.
  if (a.IsReading() && minValue && maxValue && *minValue > *maxValue) a.Fail("has a minValue above its maxValue");
}

double StatDefinition::Lowest(StatValueType kind) const {
  // For floats the lowest value is the negated maximum, since `numeric_limits<float>::min()` is
  // the smallest positive normal number.
  const double kindLowest = kind == StatValueType::Int ? std::numeric_limits<int>::min()
                                                       : -static_cast<double>(std::numeric_limits<float>::max());
  // An authored bound can only narrow the range: an `Int` stat with a minimum of -1e12 still stops
  // at -2147483648.
  return std::max(kindLowest, minValue.value_or(kindLowest));
}

double StatDefinition::Highest(StatValueType kind) const {
  const double kindHighest = kind == StatValueType::Int ? std::numeric_limits<int>::max()
                                                        : static_cast<double>(std::numeric_limits<float>::max());
  return std::min(kindHighest, maxValue.value_or(kindHighest));
}

bool StatDefinition::Allows(double value, StatValueType kind) const {
  // Refuses 2.5 for an `Int`. NaN is refused for both kinds, here or by the comparisons below.
  if (kind == StatValueType::Int && value != std::trunc(value)) return false;
  return value >= Lowest(kind) && value <= Highest(kind);
}

kivra::StatValue StatDefinition::Bounded(kivra::StatValue value) const {
  // A NaN has no place in any range; it is the sum's own fault and stays as it is.
  if (std::isnan(value.AsDouble())) return value;
  return Bounded(value.AsDouble(), value.Type());
}

kivra::StatValue StatDefinition::Bounded(double value, StatValueType kind) const {
  // Clamping comes before the casts because converting an out-of-range double to int is undefined.
  // With a maximum of 100, 250.7 becomes 100; unbounded, it becomes 250 as an `Int`.
  const double held = std::clamp(value, Lowest(kind), Highest(kind));
  if (kind == StatValueType::Int) return static_cast<int>(held);
  return static_cast<float>(held);
}

StatDetail::StatDetail(const StatDefinition& definition)
    : id(definition.id), name(definition.name), value(definition.initValue), distinct(definition.distinct) {}

void StatDetail::Fields(Archive& a) { a("id", id)("name", name)("value", value)("distinct", distinct); }

void StatListDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  a("displayName", displayName)("displayIcon", displayIcon)("type", type);
}

void StatListDetail::Fields(Archive& a) { a("name", name)("values", values); }
