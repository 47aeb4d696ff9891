#include "engine/input/input_shield.h"

#include "engine/input/pointer_router.h"
#include "engine/scene/scene.h"

namespace engine {

bool InputShield::Covers(Vec2 screenPoint) {
  return static_cast<bool>(HandlerRef<InputShield>::Nearest(FrontGraphicAt(screenPoint).Get()));
}

bool InputShield::BlocksKeys() {
  return std::ranges::any_of(Scene::FindComponents<InputShield>(), [](const Ref<InputShield>& shield) {
    return shield->IsActiveAndEnabled() && shield->keys == Keys::Block;
  });
}

}  // namespace engine
