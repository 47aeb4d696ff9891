#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// The nodes of all active raycast targets under a point of the reference screen, front first. Leaves out what a mask
/// hides there and whatever is under a node that takes no input.
std::vector<Ref<Node>> RaycastGraphics(Vec2 screenPoint);

}  // namespace engine
