/*
 * Tests a stat against a stored value, with the stat on the left: `GreaterOrEqual` with 10 accepts
 * 12 and rejects 9.
 */
#include "definitions/properties/comparisons.h"

namespace kivra {
namespace {

bool Holds(int left, CompareFunc comparison, int right) {
  switch (comparison) {
    case CompareFunc::LessThan: return left < right;
    case CompareFunc::LessOrEqual: return left <= right;
    case CompareFunc::Equal: return left == right;
    case CompareFunc::GreaterOrEqual: return left >= right;
    case CompareFunc::Greater: return left > right;
    case CompareFunc::NotEqual: return left != right;
    default: return true;
  }
}

}  // namespace

bool ComparableValueInt::Compare(int statValue) const { return Holds(statValue, compareType, value); }

void ComparableValueInt::Fields(Archive& a) { a("contentId", contentId)("compareType", compareType)("value", value); }

// `None`, `Equal` and `NotEqual` are settled before the casts to integer, so they do not need
// integers. The ordering comparisons cast both sides and do.
bool StatFilter::Satify(const StatDetail& stat) const {
  switch (type) {
    case CompareFunc::None: return true;
    case CompareFunc::Equal: return stat.value == value;
    case CompareFunc::NotEqual: return stat.value != value;
    default: return Holds(static_cast<int>(stat.value), type, static_cast<int>(value));
  }
}

void StatFilter::Fields(Archive& a) { a("name", name)("type", type)("value", value); }

}  // namespace kivra
