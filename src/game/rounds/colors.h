#pragma once

#include "ui/kit/palette.h"

/// What the rounds mode tints its balls, holes, plates and labels with.
namespace RoundColors {

using engine::Color;

inline constexpr Color kWhite = Color::White();
inline constexpr Color kGreen = kit::kWon;
inline constexpr Color kRed = kit::kLost;
inline constexpr Color kYellow{1, 235 / 255.f, 4 / 255.f, 1};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 0.3f};

constexpr Color Outcome(bool won) { return won ? kGreen : kRed; }

}  // namespace RoundColors
