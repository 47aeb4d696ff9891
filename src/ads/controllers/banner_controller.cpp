/*
 * Keeps one banner on screen for as long as a request stands, and swaps it when a better placed
 * network loads. ShowAds records the request and shows what is ready; otherwise OnAdsLoaded
 * fulfils it later. Both go through SwitchTo, which hides the old banner before showing the new
 * one.
 */
#include "ads/controllers/banner_controller.h"

#include "ads/ads.h"
#include "tracking/tracking_manager.h"

namespace kivra::ads {

using tracking::TrackingManager;

void BannerController::Init() {
  onAdsShow.Connect(this, [](AdsDisplayer&) { Ads::onBannerVisibilityChanged->Raise(true); });
  onAdsHide.Connect(this, [](AdsDisplayer&) { Ads::onBannerVisibilityChanged->Raise(false); });
}

void BannerController::ShowAds() {
  if (!Enabled() || showing) return;
  // Set even when no banner is ready, since OnAdsLoaded reads this flag to decide whether a late
  // banner may appear.
  showing = true;
  if (AdsDisplayer* available = AvailableDisplayer()) SwitchTo(*available);
}

void BannerController::HideAds() {
  showing = false;
  // Emptying current first means that handlers running during the hide already see no banner and a
  // zero DisplaySize.
  if (const Ref<AdsDisplayer> shown = std::exchange(current, nullptr)) {
    shown->Hide();
    onAdsHide.Raise(*shown);
  }
}

void BannerController::OnAdsLoaded(AdsDisplayer& displayer, Ads::OptionalInfo adsInfo) {
  AdsController::OnAdsLoaded(displayer, adsInfo);
  TrackingManager::OnBannerLoad(displayer.NetworkName(), displayer.Placement());
  Ads::NotifyOnBannerAdLoaded(displayer.NetworkName(), adsInfo);

  // With a banner of order 2 on show, one of order 1 replaces it, while another of order 2 or a 3
  // is hidden. A reload of the current banner changes nothing.
  if (showing && (!current || displayer.Config.order < current->Config.order)) {
    SwitchTo(displayer);
  } else if (current.Get() != &displayer) {
    // Some SDKs put a banner on screen as soon as it has loaded.
    displayer.Hide();
  }
}

void BannerController::OnAdsLoadFailed(AdsDisplayer& displayer, int, const std::string&) {
  TrackingManager::OnBannerLoadFailed(displayer.NetworkName(), displayer.Placement());
}

void BannerController::SwitchTo(AdsDisplayer& displayer) {
  if (current) current->Hide();
  current = displayer;
  displayer.Show();
  TrackingManager::OnBannerShow(displayer.NetworkName(), displayer.Placement());
  onAdsShow.Raise(displayer);
}

}  // namespace kivra::ads
