#pragma once

#include "ads/controllers/ads_controller.h"

namespace kivra::ads {

/// A format that counts as showing from the request until its displayer reports a hide or a failure.
class FullScreenController : public AdsController {
 public:
  using AdsController::AdsController;

 protected:
  /// Shows an ad from the waterfall. Without one it calls `reportNoFill` and answers the request with false.
  void ShowAvailable(void (*reportNoFill)());
  void Refuse() const;

  void OnAdsHide(AdsDisplayer& displayer) override;
  void OnAdsShowFailed(AdsDisplayer& displayer) override;
};

/// Keeps a gap after every interstitial and every rewarded ad.
class InterstitialController final : public FullScreenController {
 public:
  using FullScreenController::FullScreenController;

  /// Ignores the gap.
  bool forceShow = false;

  void Init() override;
  void LoadAds() override { LoadAll(); }
  void ShowAds() override;

 private:
  void OnAdsLoaded(AdsDisplayer& displayer, const std::optional<AdsInfo>& adsInfo) override;
  void OnAdsLoadFailed(AdsDisplayer& displayer, int code, const std::string& message) override;
  void OnAdsShow(AdsDisplayer& displayer) override;
  void OnAdsClicked(AdsDisplayer& displayer) override;
  void OnAdsHide(AdsDisplayer& displayer) override;
  void UpdateNextShowTime();
  void UpdateNextShowTimeAfterRewardedAds();

  DateTime nextShowTime = Calendar::Now();
};

class RewardAdsController final : public FullScreenController {
 public:
  using FullScreenController::FullScreenController;

  void LoadAds() override { LoadAll(); }
  void ShowAds() override;

 private:
  void OnAdsLoaded(AdsDisplayer& displayer, const std::optional<AdsInfo>& adsInfo) override;
  void OnAdsLoadFailed(AdsDisplayer& displayer, int code, const std::string& message) override;
  void OnAdsShow(AdsDisplayer& displayer) override;
  void OnAdsShowFailed(AdsDisplayer& displayer) override;
  void OnAdsShowComplete(AdsDisplayer& displayer) override;
  void OnAdsClicked(AdsDisplayer& displayer) override;
  void OnAdsCancel(AdsDisplayer& displayer) override;
};

/// The rewarded interstitial, which has no level gate.
class RewardInterController final : public FullScreenController {
 public:
  using FullScreenController::FullScreenController;

  void ShowAds() override;

 private:
  void OnAdsShow(AdsDisplayer& displayer) override;
  void OnAdsShowComplete(AdsDisplayer& displayer) override;
  void OnAdsCancel(AdsDisplayer& displayer) override;
};

}  // namespace kivra::ads
