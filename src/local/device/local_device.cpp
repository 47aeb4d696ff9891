#include "local/device/local_device.h"

namespace local {
namespace {

template <class StandIn, class... Interfaces>
void ProvideAs() {
  const auto standIn = std::make_shared<StandIn>();
  Provide<StandIn>(standIn);
  (Provide<Interfaces>(standIn), ...);
}

}  // namespace

void ProvideDevice() {
  ProvideAs<LocalAndroid, sdk::AndroidBridge>();
  ProvideAs<LocalAppStore, sdk::StorePage, sdk::ReviewManager, sdk::AppUpdateManager>();
  ProvideAs<LocalVibrator, sdk::Vibrator>();
}

}  // namespace local
