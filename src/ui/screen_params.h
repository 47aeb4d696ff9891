#pragma once

#include <any>
#include <concepts>
#include <string>
#include <typeinfo>
#include <vector>

namespace kivra {

/// What a screen is handed before it shows. Each screen says what it expects in which position.
using Params = std::vector<std::any>;

[[noreturn]] void ThrowBadParam(const Params& params, std::size_t index, const std::type_info& expected);

/// The value at `index`, which must be exactly a `T`; a literal also passes for a `std::string`. Throws otherwise.
template <class T>
T ParamAt(const Params& params, std::size_t index) {
  const std::any* param = index < params.size() ? &params[index] : nullptr;
  if (const T* value = std::any_cast<T>(param)) return *value;
  if constexpr (std::same_as<T, std::string>) {
    if (const auto* literal = std::any_cast<const char*>(param)) return *literal;
  }
  ThrowBadParam(params, index, typeid(T));
}

}  // namespace kivra
