#pragma once

#include <string_view>

#include "engine/prelude.h"

namespace engine {
class ScrollView;
}

namespace ScrollRectExtensions {

/// Moves the content until `target` is at the viewport's pivot, or as near as the ends allow. Duration 0 is at once.
void SmoothScrollTo(ScrollView& scrollRect, const Node& target, float duration = 0.5f);
/// Does nothing when the content has no such child.
void SmoothScrollTo(ScrollView& scrollRect, std::string_view childName, float duration = 0.5f);
/// `offset` and `fixedAxis` have no effect.
void SmoothScrollTo(ScrollView& scrollRect, const Node& target, Vec2 offset, Vec2 fixedAxis, float duration = 0.5f);

/// Moves the content at an even speed until `target` is at the viewport's pivot, whatever the ends.
void SnapTo(ScrollView& scrollRect, const Node& target, float duration);
/// Along an axis where `fixedAxis` is positive the content goes to 0.
void SnapTo(ScrollView& scrollRect, const Node& target, Vec2 offset, Vec2 fixedAxis, float duration);
/// Snaps to the content's child of that name, if it has one.
void ScrollTo(ScrollView& scrollRect, std::string_view childName, float duration);

}  // namespace ScrollRectExtensions
