/*
 * Dresses a ball in its colour, fades its light, and measures its picture in pixels or in world
 * units.
 */
#include "boardmode/cases/ui_ball_effect.h"

#include "boardmode/cases/motion.h"
#include "engine/render/camera.h"
#include "ui/kit/effects.h"

namespace Brevano {

void UIBallEffect::Setup(bool isGreen) {
  ballImage->sprite = ballGlowImage->sprite = gameConfigSO->BallSprite(isGreen);
  halo->color = kit::GlowOf(isGreen ? kit::BallColor::Green : kit::BallColor::Red);
  uiButton->interactable = false;
  uiButton->onClick.Clear();
  SetGlow(false, 0);
}

void UIBallEffect::SetGlow(bool isGlow, float duration) {
  const float alpha = isGlow ? 1 : 0;
  // Killed first, or a fade still running would overwrite an alpha that is set at once.
  glowTween.Kill();
  if (duration == 0) {
    ballGlowImage->color.a = alpha;
  } else {
    glowTween = Smooth(Tween::Fade(ballGlowImage, alpha, duration));
  }
}

float UIBallEffect::GetBallScreenRadius() const {
  // The bounds are in world units, and the inverse camera transform turns them into pixels. A
  // picture of 78 by 60 pixels gives a radius of 39.
  const Vec2 size = Camera::Main().ScreenToWorld().Inverse().Bounds(ballImage->node->WorldBounds()).size;
  return std::max(size.x, size.y) / 2;
}

bool UIBallEffect::IsPointerOverBall(Vec2 pointerScreenPosition) const {
  return ballImage->node->WorldBounds().Contains(Camera::Main().ScreenToWorld(pointerScreenPosition));
}

}  // namespace Brevano
