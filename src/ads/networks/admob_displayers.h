/*
 * Declares the displayers that the mobile-ads network creates. App open and banner own an SDK
 * object, the rewarded interstitial keeps only a reward flag, the native one builds on
 * `NativeAdsDisplayer`, and two formats are placeholders. Results reach the controller through the
 * signals and `IsAdReady` of the base class.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "ads/networks/native_ads_displayer.h"
#include "sdk/ads/mobile_ads.h"

namespace kivra::ads {

/// Holds one ad at a time. A load that fails is not tried again.
class AdmobAppOpenAd final : public AdsDisplayer {
 public:
  AdmobAppOpenAd(ads::AdsNetwork& network, DisplayConfig config)
      : AdsDisplayer(AdsType::APP_OPEN, network, std::move(config)) {}

  bool AdsAvailable() const override;
  void Init() override;
  void Load() override;
  void Show() override;
  // Only tells the listeners; it does not close an ad that is on screen.
  void Hide() override { onAdsHide.Raise(); }

 private:
  void OnLoadEnded(std::shared_ptr<sdk::AppOpenAd> ad);
  void OnPaid(const std::string& source, const sdk::AdPayment& payment) const;
  // False while no ad is held, which is so during a load and after a failed one.
  bool CanShow() const { return appOpenAd && appOpenAd->CanShowAd(); }

  // Chosen in `Init` and used by `Load`, so `Init` must come first.
  std::string adsUnitId;
  std::shared_ptr<sdk::AppOpenAd> appOpenAd;
  // Renewed with each ad that loads, and meaningful only while `appOpenAd` is set.
  DateTime expireTime;
};

/// One view, reloaded in place. Its revenue is not reported.
class AdmobBanner final : public AutoHideDisplayer {
 public:
  AdmobBanner(ads::AdsNetwork& network, DisplayConfig config)
      : AutoHideDisplayer(AdsType::BANNER, network, std::move(config)) {}

  // The height is 0 until `Init` has created the view. The width is not filled in and stays 0.
  Vec2 Size() const override { return {0, bannerView ? bannerView->HeightInPixels() : 0}; }
  void Init() override;
  void Load() override;
  void Show() override { bannerView->Show(); }
  void Hide() override { bannerView->Hide(); }

 private:
  std::string AdUnit() const;
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed(const sdk::AdError& error);
  void OnAdImpressionRecorded();
  void OnAdClicked();
  void OnAdFullScreenContentOpened();
  void OnAdFullScreenContentClosed();

  // `Load`, `Show` and `Hide` use it without a null check, so they may be called only after
  // `Init`.
  std::unique_ptr<sdk::BannerView> bannerView;
};

/// A format that this network does not serve. Listing it makes every check of the format's availability throw.
template <AdsType kType>
class AdmobPlaceholder final : public AutoHideDisplayer {
 public:
  AdmobPlaceholder(ads::AdsNetwork& network, DisplayConfig config)
      : AutoHideDisplayer(kType, network, std::move(config)) {}

  bool AdsAvailable() const override { throw std::logic_error(EnumName(kType) + " is not implemented for ADMOB"); }
  // Does nothing rather than throw, so that `InitDisplayers` gets past this entry to the others.
  void Init() override {}
  void Load() override {}
  void Show() override {}
};

using AdmobInterstitial = AdmobPlaceholder<AdsType::INTERSTITIAL>;
using AdmobRewardAds = AdmobPlaceholder<AdsType::REWARDED>;

// Keeps no ad object. The plug-in's events maintain `IsAdReady`, which is also the answer of
// `AdsAvailable`.
class AdmobRewardInter final : public AutoHideDisplayer {
 public:
  AdmobRewardInter(ads::AdsNetwork& network, DisplayConfig config)
      : AutoHideDisplayer(AdsType::RWD_INTER, network, std::move(config)) {}

  void Init() override;
  void Load() override;
  void Show() override;

 private:
  void OnPresented();
  void OnFailedToPresent();
  void OnDismissed();
  void OnPaidEvent(const AdsValue& adsValue);

  // Set by the reward event and kept until the next ad is presented.
  bool isRewarded = false;
};

class AdmobNativeAd final : public NativeAdsDisplayer {
 public:
  AdmobNativeAd(ads::AdsNetwork& network, DisplayConfig config);

 private:
  void InitNativeAds(const std::vector<std::string>& units, const std::vector<std::string>& secondUnits) override;
  void OnPaidEvent(const AdsValue& adsValue) override;
};

}  // namespace kivra::ads
