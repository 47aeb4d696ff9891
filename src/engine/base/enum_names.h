#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The names of an `enum class`, read from the compiler, for the values -1 to 62. Other values go by their number.

namespace engine {
namespace detail {

inline constexpr int kFirstNamedValue = -1;
inline constexpr int kNamedValueCount = 64;

template <auto Value>
constexpr const char* Signature() {
  return __PRETTY_FUNCTION__;
}

template <class E, int... Index>
constexpr std::array<const char*, sizeof...(Index)> Signatures(std::integer_sequence<int, Index...>) {
  return {Signature<static_cast<E>(kFirstNamedValue + Index)>()...};
}

template <class E>
inline constexpr auto kSignatures = Signatures<E>(std::make_integer_sequence<int, kNamedValueCount>());

/// The untyped names of one enumeration.
using EnumSignatures = std::span<const char* const>;

/// Empty when the value has no name.
std::string_view NameOfValue(EnumSignatures signatures, long long value);
std::optional<int> ValueOfName(EnumSignatures signatures, std::string_view name);

}  // namespace detail

template <class E>
concept Enumeration = std::is_enum_v<E>;

/// The enumerator's name, less the trailing underscore of one named like a keyword.
template <Enumeration E>
std::string EnumName(E value) {
  const auto number = static_cast<long long>(value);
  const std::string_view name = detail::NameOfValue(detail::kSignatures<E>, number);
  return name.empty() ? std::to_string(number) : std::string(name);
}

template <Enumeration E>
std::optional<E> ParseEnum(std::string_view name) {
  const std::optional<int> value = detail::ValueOfName(detail::kSignatures<E>, name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

}  // namespace engine
