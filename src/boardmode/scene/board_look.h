#pragma once

#include <string_view>

#include "ui/kit/kit.h"

// What the screens of the board-and-case mode share.

namespace Brevano {

inline constexpr float kPixelsPerUnit = 100;

// From back to front. All of it lies under the dialogs.
inline constexpr Sorting kBallSorting{SortingLayer::World, 10};
inline constexpr Sorting kStageSorting{SortingLayer::Views, 100};
inline constexpr Sorting kHolderSorting{SortingLayer::Views, 110};
inline constexpr Sorting kBurstSorting{SortingLayer::Views, 120};
inline constexpr Sorting kTooltipSorting{SortingLayer::Views, 130};
inline constexpr Sorting kHandSorting{SortingLayer::Views, 140};

/// A picture in assets/art/board.
Sprite BoardArt(std::string_view name);
/// The mode's studio, with its curtains and spotlights, over all of `parent`. It is opaque and takes taps.
Node& AddStudio(Node& parent);
/// Turns the root of a popup's template into a scene in the studio, which fades in over the board.
Popup& MakeStagePopup(Node& root);
/// The host from the waist up, two wide to three high, fading out at the bottom. Her picture is for the caller to set.
Image& AddHost(Node& parent, Vec2 position, float height);
/// Bulbs that chase each other round the edge of `parent`, `inset` pixels inside it.
void AddMarqueeLights(Node& parent, float inset);
/// The mode's name on a lit sign, under a case that spills balls.
Node& AddTorvaneSign(Node& parent, Vec2 position);

}  // namespace Brevano
