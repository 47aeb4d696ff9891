#pragma once

#include <string>

#include "ads/widgets/ads_button.h"
#include "tracking/ads_records.h"

namespace kivra::ads {

class Ads;

/// A show button that follows the availability of one format.
class FormatButton : public ShowAdsButton {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit FormatButton(AdsType type) : type(type) {}

  virtual void UpdateAvailabilityAds(bool available) { ShowAvailability(available); }
  void Refresh();

 private:
  void OnFormatUpdated(Ads&) { Refresh(); }

  AdsType type;
};

/// Asks for an interstitial and reports true at once, whether or not one shows.
class UIInterstitialButton : public FormatButton {
 public:
  UIInterstitialButton() : FormatButton(AdsType::INTERSTITIAL) {}

  std::string adsPlacementName;

 protected:
  void OnButtonClicked() override;
};

/// Shows a rewarded interstitial and reports whether the reward was earned.
class UIRewardInterstitialButton : public FormatButton {
 public:
  UIRewardInterstitialButton() : FormatButton(AdsType::RWD_INTER) {}

 protected:
  void OnButtonClicked() override;

 private:
  void OnShowEnded(bool completed);
};

}  // namespace kivra::ads
