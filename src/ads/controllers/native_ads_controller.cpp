/*
 * Drives one native displayer for all sizes, with a set of the types on show to keep requests and
 * hides paired. OnAllSet has to run before ShowAds can have any effect, as it chooses the
 * displayer.
 */
#include "ads/controllers/native_ads_controller.h"

namespace kivra::ads {

void NativeAdsController::AddDisplayer(AdsDisplayer& displayer) {
  if (!dynamic_cast<NativeAdsDisplayer*>(&displayer)) {
    return Log::Error("NativeAdsController only accept NativeAdsDisplayer");
  }
  AdsController::AddDisplayer(displayer);
}

// The cast passes null through, so nativeAd stays empty when there is no displayer.
void NativeAdsController::OnAllSet() { nativeAd = dynamic_cast<NativeAdsDisplayer*>(EnableHighestOrder()); }

void NativeAdsController::ShowAds(const NativeAdsData& data) {
  if (!Enabled() || !nativeAd || showings.contains(data.type)) return;
  // Show takes no arguments, so the request must be in place before the call; Hide works the same
  // way.
  nativeAd->adsData = data;
  nativeAd->Show();
  showings.insert(data.type);
  onAdsShow.Raise(*nativeAd);
}

void NativeAdsController::HideAds(const NativeAdsData& data) {
  // A type that is not on show ends here. One that is proves nativeAd was set, since ShowAds
  // inserts only after checking it.
  if (!showings.erase(data.type)) return;
  nativeAd->adsData = data;
  nativeAd->Hide();
  onAdsHide.Raise(*nativeAd);
}

bool NativeAdsController::IsAdReady(const NativeAdsPlacementName& placementName, NativeAdsType adsType) const {
  return nativeAd && nativeAd->IsAdsReady(placementName, adsType);
}

}  // namespace kivra::ads
