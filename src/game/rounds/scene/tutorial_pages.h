#pragma once

#include <span>

#include "engine/prelude.h"

namespace rounds_scene {

/// The room that a demonstration has, round the origin of its node.
inline constexpr Vec2 kDemoSize{1000, 1100};

using PageBuilder = void (*)(Node& page);
/// What builds the demonstrations of round 1, 2 or 3, in the order of the host's lines.
std::span<const PageBuilder> TutorialPagesOf(int round);

}  // namespace rounds_scene
