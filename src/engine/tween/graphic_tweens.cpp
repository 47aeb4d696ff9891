#include "engine/render/graphic.h"
#include "engine/tween/track.h"
#include "engine/tween/tween.h"

namespace engine {

// A track plays only while its owner, the graphic, lives, so these write through a plain pointer. A light fading under
// a pile of balls sets its alpha in place, without a setter, a checked reference or a function called through at every
// frame.

Tween Tween::Fade(Ref<Graphic> graphic, float alpha, float seconds) {
  Graphic* target = graphic.Get();
  return Tween(detail::Listed(detail::MakeTrack(graphic, seconds, target ? &target->color.a : nullptr, alpha)));
}

Tween Tween::Tint(Ref<Graphic> graphic, Color to, float seconds) {
  return Custom(graphic, seconds, [target = graphic.Get(), to] {
    return [target, to, from = target->color](float t) { target->color = t == 1 ? to : Lerp(from, to, t); };
  });
}

}  // namespace engine
