#pragma once

#include <string>

#include "ads/widgets/ads_button.h"

namespace kivra::ads {

class Ads;

/// Shows a rewarded ad and reports the reward. It deactivates its own node while rewarded ads may not be displayed.
class UIRewardAdsButton : public ShowAdsButton {
 public:
  /// The context of the request, for analytics.
  std::string action = "default";
  std::string adsPlacementName;
  /// One of the two follows `showAdsCompleted`.
  Signal<> onAdsRewarded;
  Signal<> onAdsCanceled;

  void Reset() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;

 protected:
  virtual void UpdateAvailabilityAds();
  void OnButtonClicked() override;

 private:
  void Ads_OnInitialized();
  void OnRewardAdsUpdated(Ads&) { UpdateAvailabilityAds(); }
  void UpdateShowAdsCompleted(bool completed);
};

}  // namespace kivra::ads
