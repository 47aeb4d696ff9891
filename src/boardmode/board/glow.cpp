/*
 * Fades an image in and out with a single tween; a new call replaces the fade in progress, so
 * quick contacts restart a flash instead of piling up.
 */
#include "boardmode/board/glow.h"

namespace Brevano {

void Glow::SetGlow(bool glow, float duration, Callback<> onComplete) {
  glowTween.Kill();
  const float alpha = glow ? 1 : 0;
  if (duration == 0) {
    image->color.a = alpha;
  } else {
    glowTween = Tween::Fade(image, alpha, duration).Ease(Ease::InOutSine).OnComplete(std::move(onComplete));
  }
}

void Glow::Flash() {
  constexpr float kFadeSeconds = 0.1f;
  SetGlow(true, kFadeSeconds, {this, [this] { SetGlow(false, kFadeSeconds); }});
}

}  // namespace Brevano
