#pragma once

#include <string>

#include "ads/ads_config.h"
#include "core/singleton.h"

namespace kivra::ads {

/// The bridge to the mediation network's Android plug-in, which sends its messages to this node by name.
class NativeAppLovin final : public SingletonMono<NativeAppLovin> {
 public:
  static constexpr const char* kPluginClass = "com.kivras.applovin.AppLovinAdsHelper";

  NativeAdsConfig Config;

  void Initialize(const NativeAdsConfig& config);

  void OnFirstFrame() override;
  void OnNodeMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace kivra::ads
