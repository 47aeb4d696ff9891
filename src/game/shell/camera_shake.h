#pragma once

#include "engine/prelude.h"

/// Jolts the camera on its node up and down for a few frames, and leaves it where the last jolt put it. Each shake
/// jolts it about the place that it would have without them.
class CameraShake final : public Component {
 public:
  bool Shaking = false;

  void DoShake();

  void OnFrame() override;

 private:
  float ShakeDecay = 0;
  float ShakeIntensity = 0;
  Vec2 OriginalPos{0};
  /// Where the last shaken frame put the camera, from `OriginalPos`.
  Vec2 jolt{0};
};
