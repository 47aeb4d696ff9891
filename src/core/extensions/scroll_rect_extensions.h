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

}  // namespace ScrollRectExtensions
