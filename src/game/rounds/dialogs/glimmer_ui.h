#pragma once

#include "engine/prelude.h"

/// Sweeps a highlight across its node again and again.
class GlimmerUI final : public Component {
 public:
  Ref<Node> glimmer;
  /// Unscaled seconds until the first sweep, and between sweeps.
  float frequency = 1.5f;

  void OnEnable() override;
  void OnDisable() override { tweenGlimmer.Kill(); }

 private:
  Tween tweenGlimmer;
};
