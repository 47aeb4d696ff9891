#pragma once

#include <string_view>

namespace Tags {

/// A ball in play that no slot has taken yet.
inline constexpr std::string_view kBall = "Ball";
inline constexpr std::string_view kBallTouched = "BallTouched";
inline constexpr std::string_view kPin = "Pin";

}  // namespace Tags

namespace Layers {

// What a tap can hit.
inline constexpr const char* kPickCircle = "Item";
inline constexpr const char* kPlate = "Character";
inline constexpr const char* kButton = "Button";
inline constexpr const char* kHole = "Hole";

// These two pass through each other.
inline constexpr const char* kBoard = "Board";
inline constexpr const char* kCutScene = "CutScene";

}  // namespace Layers
