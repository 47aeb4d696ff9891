#include "app/boot/update_post_login.h"

#include "core/device/game_updator.h"

namespace kivra {

void UpdatePostLogin::OnStep() {
  GameUpdator::Ins()->CheckForUpdate();
  Complete();
}

}  // namespace kivra
