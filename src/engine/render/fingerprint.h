/*
 * Folds parts one by one into a 64-bit value, so that their order counts as well as their values.
 */
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/base/math.h"

namespace engine {

/// Stands for everything that went into a picture, as the key under which it is cached.
class Fingerprint {
 public:
  template <class... Parts>
  Fingerprint With(const Parts&... parts) const {
    // Works on a copy, so one base key can be extended in several ways.
    Fingerprint longer = *this;
    (longer.Add(parts), ...);
    return longer;
  }

  std::uint64_t Value() const { return value; }

 private:
  template <class T>
    requires std::integral<T> || std::is_enum_v<T>
  void Add(T part) {
    value = (value ^ static_cast<std::uint64_t>(part)) * 0x9E3779B97F4A7C15 + 1;
    value ^= value >> 29;
  }
  template <class T>
  void Add(glm::vec<2, T> part) {
    Add(part.x);
    Add(part.y);
  }
  // Goes by the bits: 0 and -0 compare equal but give different keys.
  void Add(float part) { Add(std::bit_cast<std::uint32_t>(part)); }
  void Add(Color part) { *this = With(part.r, part.g, part.b, part.a); }
  // The standard promises the same string hash only within one run, so values must not be stored
  // between runs.
  void Add(std::string_view part) { Add(std::hash<std::string_view>()(part)); }

  std::uint64_t value = 0xCBF29CE484222325;
};

}  // namespace engine
