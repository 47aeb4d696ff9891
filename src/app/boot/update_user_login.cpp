#include "app/boot/update_user_login.h"

#include "app/core_handler.h"

namespace kivra {

Routine UpdateUserLogin::LogIn() {
  CoreHandler::Ins()->Init();
  co_await CoreHandler::Ins()->DoLogin();
  Complete();
}

}  // namespace kivra
