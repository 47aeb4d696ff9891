#pragma once

#include <string>

#include "engine/prelude.h"
#include "sdk/ads/mobile_ads.h"

namespace local {

/// Stands in for the mobile ads SDK.
class LocalMobileAds final : public sdk::MobileAds {
 public:
  /// The latest request, by ad unit.
  std::map<std::string, sdk::AdRequest> requests;

  std::unique_ptr<sdk::BannerView> CreateBannerView(const std::string& adUnitId) override;
  void LoadAppOpenAd(const std::string& adUnitId, const sdk::AdRequest& request,
                     Callback<std::shared_ptr<sdk::AppOpenAd>> onDone) override;
};

}  // namespace local
