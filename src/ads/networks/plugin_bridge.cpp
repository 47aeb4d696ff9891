/*
 * Starts a plug-in class and turns its load-failure text into the shared event.
 */
#include "ads/networks/plugin_bridge.h"

#include "core/device/android_util.h"
#include "engine/text/strings.h"

namespace kivra::ads::plugin {

void Init(const char* className, const NativeAdsConfig& config) {
  // The flag is inverted: Java receives true when the delay applies.
  AndroidUtil::CallJavaStaticMethod(className, "Init", {!config.noDelayRefresh, config.delayRefreshSeconds});
}

void RelayNativeLoadFailure(const std::string& text) {
  const std::vector<std::string> fields = Strings::Split(text, '_');
  // "2_home" yields key "2" and placement "home".
  if (fields.size() >= 2) Relay(NativeAdsEvent::OnAdLoadedFailed, fields[0], fields[1]);
}

}  // namespace kivra::ads::plugin
