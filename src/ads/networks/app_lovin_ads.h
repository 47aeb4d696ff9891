#pragma once

#include "ads/networks/ads_network.h"

namespace kivra::ads {

/// The mediation network: every format but the rewarded interstitial.
class AppLovinAds final : public AdsNetwork {
 public:
  explicit AppLovinAds(const AdsNetworkConfig& config);

  std::string ToString() const override { return "applovin"; }
  void Init() override;

 private:
  std::unique_ptr<AdsDisplayer> CreateAdsDisplayer(AdsType type, const DisplayConfig& displayConfig) override;
  void OnSdkInitialized();
};

}  // namespace kivra::ads
