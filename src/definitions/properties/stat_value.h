#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/prelude.h"

enum class StatValueType { Int, Float };

namespace kivra {

/// A tagged value was asked for a kind that it does not hold.
struct InvalidCast : std::logic_error {
  InvalidCast(std::string_view type, std::string_view wanted, std::string_view held);
};

/// A number that is either an integer or a float. The two kinds never mix: `Float` 0 is not `Int` 0, and adding one
/// to the other throws `InvalidCast`.
class StatValue {
 public:
  StatValue() = default;
  StatValue(int value) : word(value) {}
  StatValue(float value) : kind(StatValueType::Float), word(std::bit_cast<std::int32_t>(value)) {}

  StatValueType Type() const { return kind; }

  // These insist on the kind.
  explicit operator int() const;
  explicit operator float() const;

  // These take either kind.
  /// Truncates toward zero and saturates.
  int AsInt() const;
  float AsFloat() const;
  double AsDouble() const;
  StatValue ConvertedTo(StatValueType type) const;

  /// Sums and differences saturate.
  friend StatValue operator+(StatValue a, StatValue b) { return a.Plus(b, +1); }
  friend StatValue operator-(StatValue a, StatValue b) { return a.Plus(b, -1); }
  friend bool operator==(StatValue a, StatValue b) { return a.Equals(b); }
  bool Equals(StatValue other) const;
  int GetHashCode() const { return word; }

  std::string ToString() const;
  Json::Map ToDictionary() const;
  void FillFromDictionary(const Json::Map& map);

  /// Stored as its kind and its 32 bits. Content may give a bare number instead: 5 is `Int`, 5.0 is `Float`.
  void Transfer(Archive& a);

 private:
  double Widened(std::string_view wanted) const;
  StatValue Plus(StatValue other, double sign) const;

  StatValueType kind = StatValueType::Int;
  std::int32_t word = 0;
};

}  // namespace kivra
