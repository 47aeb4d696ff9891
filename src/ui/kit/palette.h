#pragma once

#include "engine/base/math.h"

namespace kit {

using engine::Color;

inline constexpr Color kNight = Color::Hex(0x080620);
inline constexpr Color kWell = Color::Hex(0x0D0A2E);
inline constexpr Color kPanel = Color::Hex(0x2C2578);
inline constexpr Color kRim = Color::Hex(0x6C63E8);
inline constexpr Color kGoldLight = Color::Hex(0xFFE58A);
inline constexpr Color kGold = Color::Hex(0xF5A623);
inline constexpr Color kGoldShadow = Color::Hex(0x5A3204);
inline constexpr Color kQuiet = Color::Hex(0x9AB7FF);
inline constexpr Color kIce = Color::Hex(0xE4E7FF);
inline constexpr Color kMint = Color::Hex(0x63F2A8);
inline constexpr Color kBlue = Color::Hex(0x69ABFF);
inline constexpr Color kViolet = Color::Hex(0xB67CFF);

// These two mean won and lost, nothing else, and a sign or a word always says it too.
inline constexpr Color kWon = Color::Hex(0x3BE87F);
inline constexpr Color kLost = Color::Hex(0xFF5563);

}  // namespace kit
