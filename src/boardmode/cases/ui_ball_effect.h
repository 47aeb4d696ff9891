#pragma once

#include "boardmode/config/game_config.h"
#include "engine/render/image.h"
#include "engine/widgets/button.h"

namespace Brevano {

/// A ball on its way from an opened case to a holder.
class UIBallEffect final : public Component {
 public:
  /// Has no action: it only sinks under the finger while the ball waits.
  Ref<Button> uiButton;
  Ref<Image> ballImage;
  /// Lights the ball up while it flies.
  Ref<Image> ballGlowImage;
  Ref<Image> halo;

  Button& UIButton() const { return *uiButton; }
  Image& BallImage() const { return *ballImage; }

  void Setup(bool isGreen);
  void SetGlow(bool isGlow, float duration);

  /// Half the picture's larger side, in pixels, at the ball's present scale.
  float GetBallScreenRadius() const;
  /// Over its picture.
  bool IsPointerOverBall(Vec2 pointerScreenPosition) const;

 private:
  Ref<GameConfigSO> gameConfigSO = GameConfigSO::Ins();
  Tween glowTween;
};

}  // namespace Brevano
