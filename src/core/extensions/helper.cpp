/*
 * Holds independent helpers for countdown text, hashing, random numbers and angles. Only the
 * random numbers keep state between calls, in one shared service.
 */
#include "core/extensions/helper.h"

#include "engine/data/crypto.h"
#include "engine/prelude.h"
#include "engine/text/utf8.h"

namespace Helper {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

void Seed(XorshiftState& state) {
  constexpr int kLowest = std::numeric_limits<int>::min();
  state.Randx = Random::Range(kLowest, 2'147'483'647);
  state.Randy = Random::Range(kLowest, 213'214'454);
  state.Randz = Random::Range(kLowest, 131'313'212);
  state.Randw = Random::Range(kLowest, 65'014'874);
  state.hasSetRandSeed = true;
}

}  // namespace

std::string ToHourFormat(double seconds) {
  const auto whole = Saturate<std::int64_t>(std::max(seconds, 0.0));
  // Each field is cut from the remainder of the next larger unit: 90061 seconds are 1 day and 3661
  // seconds, which are 1 hour and 61 seconds, so this part reads 01:01.
  const std::string minutes = Format("{0:02}:{1:02}", whole % kHour / kMinute, whole % kMinute);
  if (whole < kHour) return minutes;
  const std::string hours = Format("{0:02}:{1}", whole % kDay / kHour, minutes);
  return whole < kDay ? hours : Format("{0}d {1}", whole / kDay, hours);
}

std::string GenerateSHA256(std::string_view name) {
  Log::Info("Generating SHA256 hash");
  return Utf8::ToUpper(Crypto::ToHex(Crypto::Sha256(name)));
}

XorshiftState& Xorshift() { return Service<XorshiftState>(); }

std::int32_t GetARandomNumber() {
  XorshiftState& state = Xorshift();
  if (!state.hasSetRandSeed) Seed(state);

  // The left shift works on unsigned bits, while the right shifts below stay signed and copy the
  // sign bit. Changing either type would change the sequence.
  const std::int32_t t = state.Randx ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(state.Randx) << 11);
  state.Randx = state.Randy;
  state.Randy = state.Randz;
  state.Randz = state.Randw;
  state.Randw ^= (state.Randw >> 19) ^ t ^ (t >> 8);
  return state.Randw;
}

float Rotate2D(Vec2 start, Vec2 end) {
  constexpr float kSamePlace = 0.00001f;
  // Points closer than this count as one. The zero direction has angle 0, so the result is then
  // -90.
  const Vec2 direction = glm::distance(start, end) > kSamePlace ? start - end : Vec2(0);
  // The subtraction makes upward the zero rotation: for `start` (0, 1) and `end` (0, 0) the angle
  // is 90 and the result 0.
  return Degrees(std::atan2(direction.y, direction.x)) - 90;
}

}  // namespace Helper
