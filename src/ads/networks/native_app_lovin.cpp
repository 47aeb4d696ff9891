/*
 * Turns the plug-in's three native-ad messages into the shared events, which Relay queues for the
 * main thread; other names are ignored. Initialize keeps the configuration and starts the Java
 * class with it, and OnFirstFrame gives the node the name to which the plug-in sends.
 */
#include "ads/networks/native_app_lovin.h"

#include "ads/networks/plugin_bridge.h"
#include "engine/text/strings.h"

namespace kivra::ads {
namespace {

/// `text` is the ad unit, the source and the revenue in dollars, joined by "|".
void RelayPaid(const std::string& text) {
  // "unit|source|0.0125" reports 0.0125 USD, with no division by micro-units. Too few fields are
  // dropped silently, whereas an unreadable revenue is logged.
  const std::vector<std::string> fields = Strings::Split(text, '|');
  if (fields.size() < 3) return;
  const std::optional<double> revenue = Strings::ParseDouble(fields[2]);
  if (!revenue) return Log::Error("Cannot parse MAX revenue: {}, raw={}", fields[2], text);
  plugin::Relay(NativeAdsEvent::onAdsPaidEvent, AdsValue{fields[0], "native", fields[1], *revenue, "USD"});
}

}  // namespace

void NativeAppLovin::Initialize(const NativeAdsConfig& config) {
  Config = config;
  plugin::Init(kPluginClass, config);
}

void NativeAppLovin::OnFirstFrame() {
  SingletonMono::OnFirstFrame();
  node->name = "Kivra_NativeAppLovin";
}

void NativeAppLovin::OnNodeMessage(const std::string& method, const std::string& argument) {
  if (method == "OnNativeAdLoaded") {
    Log::Info("OnNativeAdLoaded");
    plugin::Relay(NativeAdsEvent::OnAdLoaded, argument);
  } else if (method == "OnNativeLoadedAdFailed") {
    Log::Info("OnNativeLoadedAdFailed {}", argument);
    plugin::RelayNativeLoadFailure(argument);
  } else if (method == "OnNativeAdPaid") {
    Log::Info("OnNativeAdPaid {}", argument);
    RelayPaid(argument);
  }
}

}  // namespace kivra::ads
