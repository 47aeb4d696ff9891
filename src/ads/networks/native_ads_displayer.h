#pragma once

#include <string>
#include <vector>

#include "ads/networks/ads_displayer.h"

namespace kivra::ads {

/// Shows native ads through a network's Android plug-in, which loads and refreshes them by itself.
class NativeAdsDisplayer : public AdsDisplayer {
 public:
  /// The request that the next `Show` or `Hide` serves.
  NativeAdsData adsData;

  /// Does nothing unless the controller chose this displayer.
  void Init() override;
  void Load() override {}
  void Show() override;
  void Hide() override;
  virtual bool IsAdsReady(const NativeAdsPlacementName& placementName, NativeAdsType adsType) const;

 protected:
  NativeAdsDisplayer(ads::AdsNetwork& network, DisplayConfig config, const char* pluginClass)
      : AdsDisplayer(AdsType::NATIVE, network, std::move(config)), pluginClass(pluginClass) {}

  virtual void InitNativeAds(const std::vector<std::string>& units, const std::vector<std::string>& secondUnits);
  virtual void OnAdLoaded(const std::string& key);
  virtual void OnAdLoadedFailed(const std::string& key, const std::string& adPlacement);
  virtual void OnPaidEvent(const AdsValue& adsValue) = 0;

 private:
  const char* pluginClass;
};

}  // namespace kivra::ads
