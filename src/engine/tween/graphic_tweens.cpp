#include "engine/render/graphic.h"
#include "engine/tween/tween.h"

namespace engine {

Tween Tween::Fade(Ref<Graphic> graphic, float alpha, float seconds) {
  return To<float>(graphic, [=] { return graphic->color.a; }, [=](float a) { graphic->color.a = a; }, alpha, seconds);
}

Tween Tween::Tint(Ref<Graphic> graphic, Color to, float seconds) {
  return To<Color>(graphic, [=] { return graphic->color; }, [=](Color color) { graphic->color = color; }, to, seconds);
}

}  // namespace engine
