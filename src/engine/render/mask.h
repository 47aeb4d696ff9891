#pragma once

#include "engine/render/graphic.h"

namespace engine {

enum class MaskShape { Rectangle, Ellipse };

/// Clips the drawing and the taps of its node's descendants to the node's rectangle, or to the ellipse inside it.
/// What is on the node itself is not clipped.
class Mask final : public Drawable {
 public:
  explicit Mask(MaskShape shape = MaskShape::Rectangle, bool inverted = false) : shape(shape), inverted(inverted) {}

  MaskShape shape;
  /// Makes the shape a hole: the descendants show only outside it.
  bool inverted;

  /// Whether the descendants show at that point.
  bool Reveals(Vec2 worldPoint) const;

  const Mask* AsMask() const override { return this; }
  void Draw(Painter&) override {}
};

}  // namespace engine
