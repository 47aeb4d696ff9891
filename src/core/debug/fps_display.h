#pragma once

#include "engine/prelude.h"

namespace engine {
class Text;
}

/// Shows the frame time, the frame rate and the resolution in the top right corner.
class FPSDisplay final : public Component {
 public:
  explicit FPSDisplay(int targetFrameRate) : targetFrameRate(targetFrameRate) {}

  /// The height of the box behind the text, in lines.
  int line = 2;

  void OnCreate() override;
  void OnFrame() override;

 private:
  int targetFrameRate;
  /// Smoothed.
  float deltaTime = 0;
  Ref<Text> timing;
  Ref<Text> resolution;
};
