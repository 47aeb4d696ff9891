#pragma once

#include "ads/networks/ads_network.h"

namespace kivra::ads {

/// The mobile-ads network. It has started when its Android plug-in says so.
class AdmobAds final : public AdsNetwork {
 public:
  explicit AdmobAds(const AdsNetworkConfig& config) : AdsNetwork(config) { PendingDisplayerInit = true; }

  ads::NativeAdsConfig NativeAdsConfig;

  std::string ToString() const override { return "admob"; }
  void Init() override;

 private:
  std::unique_ptr<AdsDisplayer> CreateAdsDisplayer(AdsType type, const DisplayConfig& displayConfig) override;
  void OnPluginInitialized();
  void OnRemoteConfigFetched(bool fetched);
};

}  // namespace kivra::ads
