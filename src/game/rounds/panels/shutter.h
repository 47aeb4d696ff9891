#pragma once

#include "engine/prelude.h"

/// Opens and closes the mask on its node by changing its height. What is behind the mask keeps its size.
class Shutter final : public Component {
 public:
  /// The height at an opening of 1.
  float step = 1;

  void Set(float opening);
  /// Takes over from any movement under way.
  Tween MoveTo(float opening, float seconds);
};
