#include "engine/base/enum_names.h"

namespace engine::detail {
namespace {

/// A signature ends in "Value = Suit::Hearts]" for an enumerator and in "Value = (Suit)7]" for any other value.
std::string_view NameIn(std::string_view signature) {
  signature.remove_suffix(1);
  std::string_view name = signature.substr(signature.find_last_of(":) ") + 1);
  if (name.front() == '-' || (name.front() >= '0' && name.front() <= '9')) return {};
  if (name.ends_with('_')) name.remove_suffix(1);
  return name;
}

}  // namespace

std::string_view NameOfValue(EnumSignatures signatures, long long value) {
  if (value < kFirstNamedValue || value >= kFirstNamedValue + kNamedValueCount) return {};
  return NameIn(signatures[value - kFirstNamedValue]);
}

std::optional<int> ValueOfName(EnumSignatures signatures, std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (int index = 0; index < kNamedValueCount; ++index) {
    if (NameIn(signatures[index]) == name) return kFirstNamedValue + index;
  }
  return std::nullopt;
}

}  // namespace engine::detail
