#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace Helper {

/// A countdown: "59:59", "01:00:00", "1d 01:01:01".
std::string ToHourFormat(double seconds);

/// 64 upper-case hexadecimal digits.
std::string GenerateSHA256(std::string_view name);

/// The words behind `GetARandomNumber`, which seeds them from the game's generator unless `hasSetRandSeed` is set.
struct XorshiftState {
  std::int32_t Randx = 0;
  std::int32_t Randy = 0;
  std::int32_t Randz = 0;
  std::int32_t Randw = 0;
  bool hasSetRandSeed = false;
};
XorshiftState& Xorshift();
std::int32_t GetARandomNumber();

/// The rotation, in degrees, at which something that stands at `end` points its top at `start`.
float Rotate2D(engine::Vec2 start, engine::Vec2 end);

}  // namespace Helper
