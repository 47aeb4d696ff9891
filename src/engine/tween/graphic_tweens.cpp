#include "engine/render/graphic.h"
#include "engine/tween/tween.h"

namespace engine {

// A track plays only while its owner, the graphic, lives, so these write through a plain pointer. A fade's progress
// then fits in place in its track, and a light fading under a pile of balls sets its alpha without going through a
// setter and a checked reference at every frame.

Tween Tween::Fade(Ref<Graphic> graphic, float alpha, float seconds) {
  return Custom(graphic, seconds, [target = graphic.Get(), alpha] {
    return
        [target, alpha, from = target->color.a](float t) { target->color.a = t == 1 ? alpha : Lerp(from, alpha, t); };
  });
}

Tween Tween::Tint(Ref<Graphic> graphic, Color to, float seconds) {
  return Custom(graphic, seconds, [target = graphic.Get(), to] {
    return [target, to, from = target->color](float t) { target->color = t == 1 ? to : Lerp(from, to, t); };
  });
}

}  // namespace engine
