#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Mask;
class Painter;

/// A component that shows. It is drawn by its node's sorting, then in hierarchy order.
class Drawable : public Component {
 public:
  Drawable* AsDrawable() final { return this; }

  /// The painter comes set to the node's inherited alpha and masks. Must not change the scene.
  virtual void Draw(Painter& painter) = 0;
  /// Whether a tap inside the node's rectangle hits it.
  virtual bool IsRaycastTarget() const { return false; }
  virtual const Mask* AsMask() const { return nullptr; }
};

/// A tinted drawable that fills its node's rectangle.
class Graphic : public Drawable {
 public:
  Color color;
  /// Takes taps, even while it is fully transparent.
  bool raycastTarget = false;

  bool IsRaycastTarget() const final { return raycastTarget; }
};

}  // namespace engine
