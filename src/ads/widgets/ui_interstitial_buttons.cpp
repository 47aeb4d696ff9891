/*
 * Keeps a button in step with one format's availability while enabled, and turns its clicks into
 * ad requests.
 */
#include "ads/widgets/ui_interstitial_buttons.h"

#include "ads/ads.h"

namespace kivra::ads {

void FormatButton::OnEnable() { Ads::Subscribe(type, {this, &FormatButton::OnFormatUpdated}, /*notifyInstant=*/true); }

// Names the same object and method as OnEnable, to remove that subscription.
void FormatButton::OnDisable() { Ads::Unsubscribe(type, {this, &FormatButton::OnFormatUpdated}); }

void FormatButton::Refresh() { UpdateAvailabilityAds(Ads::IsAvailable(type)); }

void UIInterstitialButton::OnButtonClicked() {
  button->interactable = false;
  Ads::ShowInterstitial(nullptr, adsPlacementName);
  Refresh();
  showAdsCompleted.Raise(true);
}

void UIRewardInterstitialButton::OnButtonClicked() {
  // Prevents a second click until OnShowEnded or an availability update refreshes the button.
  button->interactable = false;
  Ads::ShowRewardInter({this, &UIRewardInterstitialButton::OnShowEnded});
}

void UIRewardInterstitialButton::OnShowEnded(bool completed) {
  Refresh();
  showAdsCompleted.Raise(completed);
}

}  // namespace kivra::ads
