#pragma once

#include <string>

#include "ads/networks/native_ads_displayer.h"
#include "sdk/ads/mediation.h"

namespace kivra::ads {

/// A format that the mediation SDK serves directly. By default each of the SDK's callbacks raises its own event.
class AppLovinDisplayer : public AutoHideDisplayer {
 public:
  void Init() override;
  void Load() override;

 protected:
  AppLovinDisplayer(AdsType type, sdk::MediatedFormat format, ads::AdsNetwork& network, DisplayConfig config)
      : AutoHideDisplayer(type, network, std::move(config)), format(format) {}

  virtual void OnLoaded() { MarkLoaded(); }
  virtual void OnLoadFailed(const sdk::AdError& error);
  virtual void OnDisplayed();
  virtual void OnDisplayFailed();
  virtual void OnClicked() { onAdsClicked.Raise(); }
  virtual void OnHidden() { onAdsHide.Raise(); }
  virtual void OnRevenuePaid(const std::string& adUnitId, const sdk::MediatedAdInfo& info);

  bool IsReady(const std::string& adUnitId) const;

  const sdk::MediatedFormat format;
};

/// Once the banner exists, the SDK loads and refreshes it.
class AppLovinBanner final : public AppLovinDisplayer {
 public:
  AppLovinBanner(ads::AdsNetwork& network, DisplayConfig config)
      : AppLovinDisplayer(AdsType::BANNER, sdk::MediatedFormat::Banner, network, std::move(config)) {}

  Vec2 Size() const override;
  void Init() override;
  void Load() override {}
  void Show() override;
  void Hide() override;
};

/// Falls back on the second ad unit, if there is one.
class AppLovinInterstitial final : public AppLovinDisplayer {
 public:
  AppLovinInterstitial(ads::AdsNetwork& network, DisplayConfig config)
      : AppLovinDisplayer(AdsType::INTERSTITIAL, sdk::MediatedFormat::Interstitial, network, std::move(config)) {}

  bool AdsAvailable() const override { return ReadyUnit() != nullptr; }
  void Load() override;
  void Show() override;

 private:
  void OnHidden() override;
  const std::string* ReadyUnit() const;
};

class AppLovinRewardAds final : public AppLovinDisplayer {
 public:
  AppLovinRewardAds(ads::AdsNetwork& network, DisplayConfig config)
      : AppLovinDisplayer(AdsType::REWARDED, sdk::MediatedFormat::Rewarded, network, std::move(config)) {}

  bool AdsAvailable() const override;
  void Init() override;
  void Show() override;

 private:
  void OnDisplayed() override;
  void OnHidden() override;

  bool videoCompleted = false;
};

/// Unlike the other full-screen formats, it does not pause the game.
class AppLovinAppOpenAd final : public AppLovinDisplayer {
 public:
  AppLovinAppOpenAd(ads::AdsNetwork& network, DisplayConfig config)
      : AppLovinDisplayer(AdsType::APP_OPEN, sdk::MediatedFormat::AppOpen, network, std::move(config)) {}

  /// Does nothing unless the controller chose this displayer.
  void Init() override;
  void Show() override;

 private:
  void OnLoaded() override;
  void OnLoadFailed(const sdk::AdError& error) override;
  void OnDisplayed() override;
  void OnDisplayFailed() override;
  void OnClicked() override;
  void OnHidden() override;
  void OnRevenuePaid(const std::string& adUnitId, const sdk::MediatedAdInfo& info) override;
};

class AppLovinNativeAd final : public NativeAdsDisplayer {
 public:
  AppLovinNativeAd(ads::AdsNetwork& network, DisplayConfig config);

 private:
  void OnPaidEvent(const AdsValue& adsValue) override;
};

}  // namespace kivra::ads
