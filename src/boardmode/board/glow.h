#pragma once

#include "engine/prelude.h"
#include "engine/render/image.h"

namespace Brevano {

/// Fades the image on its node in and out. It is dark whenever it is enabled.
class Glow final : public Component {
 public:
  /// With no duration it switches at once, and `onComplete` is not called.
  void SetGlow(bool glow, float duration = 0, Callback<> onComplete = {});
  /// In and out again.
  void Flash();
  void SetPaused(bool paused) const { paused ? glowTween.Pause() : glowTween.Play(); }

  void OnCreate() override { image = node->Get<Image>(); }
  void OnEnable() override { SetGlow(false); }

 private:
  Ref<Graphic> image;
  Tween glowTween;
};

}  // namespace Brevano
