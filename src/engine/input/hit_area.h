#pragma once

#include "engine/render/graphic.h"

namespace engine {

/// Makes its node's rectangle take taps without drawing anything.
class HitArea final : public Drawable {
 public:
  bool IsRaycastTarget() const override { return true; }
  void Draw(Painter&) override {}
};

}  // namespace engine
