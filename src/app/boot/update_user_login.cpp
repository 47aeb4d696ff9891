#include "app/boot/update_user_login.h"

namespace kivra {

Routine UpdateUserLogin::LogIn() {
  Complete();
  co_return;
}

}  // namespace kivra
