#pragma once

#include <string>

#include "ads/ads_config.h"
#include "core/singleton.h"

namespace kivra::ads {

/// The bridge to the mobile-ads network's Android plug-in, which sends its messages to this node by name.
class NativeAdmob final : public SingletonMono<NativeAdmob> {
 public:
  struct RewardedInterstitialEvent {
    inline static AppLocal<Signal<>> OnAdsLoaded, OnAdsFailedToLoad, OnAdsFailedToPresentFullScreenContent,
        OnAdsDidPresentFullScreenContent, OnAdsDidDismissFullScreenContent, OnAdsImpression;
    /// With the reward's type and amount.
    inline static AppLocal<Signal<const std::string&, int>> OnAdsRewarded;
    inline static AppLocal<Signal<const AdsValue&>> OnAdsPaidEvent;
  };

  static constexpr const char* kPluginClass = "com.kivras.admob.AdmobAdsHelper";

  /// From then on the mobile ads SDK may be used.
  inline static AppLocal<Signal<>> OnInitialized;
  NativeAdsConfig Config;

  void Initialize(const NativeAdsConfig& config);
  static void SetDelayRefresh(int seconds);
  static void LoadRewardedInterstitial(const std::string& adUnit);
  static void ShowRewardedInterstitial();

  void OnFirstFrame() override;
  void OnNodeMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace kivra::ads
