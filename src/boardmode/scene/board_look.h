#pragma once

#include <string_view>

#include "ui/kit/kit.h"

// What the screens of the board-and-case mode share.

namespace Brevano {

inline constexpr float kPixelsPerUnit = 100;

// What is drawn over the case popups, from back to front.
inline constexpr Sorting kHolderSorting{SortingLayer::AbovePopups, 10};
inline constexpr Sorting kBurstSorting{SortingLayer::AbovePopups, 20};
inline constexpr Sorting kTooltipSorting{SortingLayer::AbovePopups, 30};
inline constexpr Sorting kHandSorting{SortingLayer::AbovePopups, 40};
inline constexpr Sorting kDialogSorting{SortingLayer::AbovePopups, 50};

/// A picture in assets/art/board.
Sprite BoardArt(std::string_view name);
/// The mode's studio, with its curtains and spotlights, over all of `parent`. It is opaque and takes taps.
Node& AddStudio(Node& parent);
/// The host from the waist up, two wide to three high, fading out at the bottom. Her picture is for the caller to set.
Image& AddHost(Node& parent, Vec2 position, float height);

}  // namespace Brevano
