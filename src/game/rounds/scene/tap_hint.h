/*
 * Makes a pulsing prompt to tap, placed at the height the caller gives.
 */
#pragma once

#include "ui/kit/effects.h"

namespace rounds_scene {

inline Text& AddTapHint(Node& parent, float y) {
  Text& hint = kit::AddHeading(parent, "TAP TO CONTINUE", {{0, y}, {700, 70}}, 50);
  hint.color = kit::kIce;
  kit::Pulse(*hint.node);
  return hint;
}

}  // namespace rounds_scene
