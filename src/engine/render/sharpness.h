#pragma once

#include "engine/base/math.h"

namespace engine {

/// Chooses how finely one thing is rasterised: pixel for pixel while it rests, and near enough while it is being
/// scaled, so that a tween does not rasterise it anew on every frame.
class Sharpness {
 public:
  /// Both in pixels to the node's unit. Call it once for each frame in which the thing is drawn.
  Vec2 Choose(Vec2 shown);

 private:
  Vec2 chosen{0};
  Vec2 lastShown{0};
  int framesAtRest = 0;
};

}  // namespace engine
