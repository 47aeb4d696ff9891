#include "app/boot/system_boot.h"

#include "core/config/global_config.h"
#include "playerdata/user_data.h"

using namespace kivra;

void SystemBoot::OnStep() {
  if (!GlobalConfig::AuthenticateUser()) UserData::CreateOfflineUserIdIfNotExists();
  Complete();
}
