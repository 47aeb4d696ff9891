#include "local/device/local_device.h"

#include "local/provide_as.h"

namespace local {

void ProvideDevice() {
  ProvideAs<LocalAndroid, sdk::AndroidBridge>();
  ProvideAs<LocalAppStore, sdk::StorePage, sdk::ReviewManager, sdk::AppUpdateManager>();
  ProvideAs<LocalVibrator, sdk::Vibrator>();
}

}  // namespace local
