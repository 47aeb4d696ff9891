/*
 * Keeps an int or a float in one 32-bit word with a tag for its kind. The cast operators insist on
 * the kind, while the `As` methods go through `Widened`, whose double holds both kinds exactly,
 * and then narrow. `Plus` also works in double, so that a sum can be limited before it is
 * narrowed.
 */
#include "definitions/properties/stat_value.h"

#include <algorithm>
#include <limits>

#include "engine/text/strings.h"

namespace kivra {
namespace {

constexpr const char* kKindKey = "m_Type";
constexpr const char* kWordKey = "m_IntValue";

[[noreturn]] void ThrowCannotCast(std::string_view wanted, StatValueType held) {
  throw InvalidCast("StatValue", wanted, EnumName(held));
}

// Holds references to the value's own members, so reading through `Fields` fills the value in
// place.
struct StoredForm {
  StatValueType& kind;
  std::int32_t& word;

  void Fields(Archive& a) { a(kKindKey, kind)(kWordKey, word); }
};

template <class Number>
Number ReadNumber(Archive& a) {
  Number number{};
  a.Value(number);
  return number;
}

}  // namespace

InvalidCast::InvalidCast(std::string_view type, std::string_view wanted, std::string_view held)
    : logic_error(
          Format("Cannot cast this {0} instance into {1}, because it contains a {2} value.", type, wanted, held)) {}

StatValue::operator int() const {
  if (kind != StatValueType::Int) ThrowCannotCast("an integer", kind);
  return word;
}

StatValue::operator float() const {
  if (kind != StatValueType::Float) ThrowCannotCast("a float", kind);
  // Reinterprets the bits rather than converting the number: `Float` 1.0 is held as the word
  // 1065353216.
  return std::bit_cast<float>(word);
}

int StatValue::AsInt() const { return Saturate<int>(Widened("a integer")); }
// Large ints can lose precision here: 16777217 becomes 16777216.
float StatValue::AsFloat() const { return static_cast<float>(Widened("a float")); }
double StatValue::AsDouble() const { return Widened("a double"); }

double StatValue::Widened(std::string_view wanted) const {
  switch (kind) {
    case StatValueType::Int: return word;
    case StatValueType::Float: return std::bit_cast<float>(word);
  }
  // Reached only when `kind` is neither enumerator, for instance after `FillFromDictionary` took a
  // stored kind of 2.
  ThrowCannotCast(wanted, kind);
}

StatValue StatValue::ConvertedTo(StatValueType type) const {
  return type == StatValueType::Float ? StatValue(AsFloat()) : StatValue(AsInt());
}

StatValue StatValue::Plus(StatValue other, double sign) const {
  // The casts throw when `other` is of another kind. A double holds any sum of two ints exactly,
  // so 2147483647 + 1 is 2147483648 before it saturates back to 2147483647.
  if (kind != StatValueType::Float) return Saturate<int>(static_cast<int>(*this) + sign * static_cast<int>(other));

  constexpr double kLargest = std::numeric_limits<float>::max();
  // Two floats of the largest size add up without overflow in double, and the clamp then gives the
  // largest float instead of infinity.
  const double sum = static_cast<float>(*this) + sign * static_cast<float>(other);
  return static_cast<float>(std::clamp(sum, -kLargest, kLargest));
}

bool StatValue::Equals(StatValue other) const {
  if (kind != other.kind) return false;
  // Floats compare as numbers, not as bits: 0.0 equals -0.0, and NaN does not equal itself.
  return kind == StatValueType::Float ? AsFloat() == other.AsFloat() : word == other.word;
}

std::string StatValue::ToString() const {
  switch (kind) {
    case StatValueType::Int: return std::to_string(word);
    case StatValueType::Float: return Strings::FromNumber(AsFloat());
  }
  return {};
}

Json::Map StatValue::ToDictionary() const { return {{kKindKey, static_cast<int>(kind)}, {kWordKey, word}}; }

void StatValue::FillFromDictionary(const Json::Map& map) {
  // A missing key counts as 0, so an empty map gives `Int` 0.
  const int storedKind = map.ValueOr(kKindKey, 0).AsInt();
  word = map.ValueOr(kWordKey, 0).AsInt();
  kind = static_cast<StatValueType>(storedKind);
}

void StatValue::Transfer(Archive& a) {
  // The bare form is for reading only; writing uses the kind and the word.
  if (a.IsReading() && a.Input().IsNumber()) {
    const bool isWhole = a.Input().GetKind() == Json::Kind::Integer;
    *this = isWhole ? StatValue(ReadNumber<int>(a)) : StatValue(ReadNumber<float>(a));
    return;
  }
  StoredForm stored{kind, word};
  a.Value(stored);
}

}  // namespace kivra
