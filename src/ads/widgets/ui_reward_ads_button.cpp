/*
 * Keeps a rewarded-ad button in step with the ads system while enabled. A click starts a show, and
 * its end refreshes the button before the listeners hear the result.
 */
#include "ads/widgets/ui_reward_ads_button.h"

#include "ads/ads.h"

namespace kivra::ads {

void UIRewardAdsButton::Reset() {
  AdsButton::Reset();
  adsPlacementName.clear();
}

void UIRewardAdsButton::OnEnable() {
  const Ads::Handler onUpdated{this, &UIRewardAdsButton::OnRewardAdsUpdated};
  // Only the second subscription notifies at once, so enabling causes one immediate update instead
  // of two.
  Ads::Subscribe(onUpdated, /*notifyInstant=*/false);
  Ads::Subscribe(AdsType::REWARDED, onUpdated, /*notifyInstant=*/true);
}

void UIRewardAdsButton::OnFirstFrame() {
  AdsButton::OnFirstFrame();
  if (!Ads::Initialized()) Ads::OnInitialized->Connect(this, &UIRewardAdsButton::Ads_OnInitialized);
}

void UIRewardAdsButton::OnDisable() {
  const Ads::Handler onUpdated{this, &UIRewardAdsButton::OnRewardAdsUpdated};
  Ads::Unsubscribe(onUpdated);
  Ads::Unsubscribe(AdsType::REWARDED, onUpdated);
}

void UIRewardAdsButton::Ads_OnInitialized() {
  // Needed once only; later changes arrive through the subscriptions.
  Ads::OnInitialized->Disconnect(this);
  UpdateAvailabilityAds();
}

void UIRewardAdsButton::UpdateAvailabilityAds() {
  // Before initialization the node and button stay as they are.
  if (!Ads::Initialized()) return;
  node->SetActive(Ads::IsDisplayable(AdsType::REWARDED));
  ShowAvailability(Ads::IsAvailable(AdsType::REWARDED));
}

void UIRewardAdsButton::OnButtonClicked() {
  // Blocks further clicks while the request runs.
  button->interactable = false;
  Ads::ShowRewardAds(action, {this, &UIRewardAdsButton::UpdateShowAdsCompleted}, adsPlacementName);
}

void UIRewardAdsButton::UpdateShowAdsCompleted(bool completed) {
  UpdateAvailabilityAds();
  showAdsCompleted.Raise(completed);
  (completed ? onAdsRewarded : onAdsCanceled).Raise();
}

}  // namespace kivra::ads
