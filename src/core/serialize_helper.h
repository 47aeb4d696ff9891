#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prelude.h"

namespace kivra {

namespace SerializeHelper {

/// Text that is not JSON throws. A member that is missing or of the wrong kind keeps its default.
template <class T>
T Deserialize(std::string_view json) {
  const Json parsed = Json::Parse(json);
  const auto fits = [](const Json& candidate) {
    try {
      Archive::Read<T>(candidate);
      return true;
    } catch (const DataError&) {
      return false;
    }
  };
  if (fits(parsed)) return Archive::Read<T>(parsed);
  if (!parsed.IsMap()) return T{};

  Json usable;
  for (const auto& [name, member] : parsed.AsMap()) {
    if (fits(Json::Map{{name, member}})) usable.Set(name, member);
  }
  return Archive::Read<T>(usable);
}

template <class T>
std::string Serialize(const T& instance) {
  return Archive::Write(instance).Dump();
}

}  // namespace SerializeHelper

namespace TypeExt {

/// Numbers and enumerations, but not flags or characters.
template <class T>
constexpr bool IsNumericType() {
  constexpr bool kIsCharacter = std::is_same_v<T, char> || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;
  return std::is_enum_v<T> || (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !kIsCharacter);
}

}  // namespace TypeExt
}  // namespace kivra
