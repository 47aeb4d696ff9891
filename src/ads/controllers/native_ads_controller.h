#pragma once

#include <set>

#include "ads/controllers/ads_controller.h"
#include "ads/networks/native_ads_displayer.h"

namespace kivra::ads {

/// Shows at most one native ad of each size, all from one network.
class NativeAdsController final : public AdsController {
 public:
  using AdsController::AdsController;
  using AdsController::HideAds;

  void AddDisplayer(AdsDisplayer& displayer) override;
  void OnAllSet() override;

  /// Nothing can be shown without a rectangle.
  void ShowAds() override {}
  void ShowAds(const NativeAdsData& data);
  void HideAds(const NativeAdsData& data);
  bool IsAdReady(const NativeAdsPlacementName& placementName, NativeAdsType adsType) const;

 private:
  std::set<NativeAdsType> showings;
  Ref<NativeAdsDisplayer> nativeAd;
};

}  // namespace kivra::ads
