/*
 * Runs the three full-screen formats on a common base that chooses a displayer, raises the show,
 * hide and failure signals and maintains the showing flag. A request enters through ShowAds, which
 * either refuses it with a false answer or hands it to ShowAvailable. From then on the displayer's
 * reports drive the handlers, which pass them to tracking and, for interstitial and rewarded ads,
 * to the Ads notifications. Overrides of the hide and failure handlers must call the base, or the
 * showing flag would stay set.
 */
#include "ads/controllers/full_screen_controllers.h"

#include "ads/ads.h"
#include "engine/storage/preferences.h"
#include "tracking/cloud/firebase_manager.h"
#include "tracking/tracking_manager.h"

namespace kivra::ads {
namespace {

using tracking::TrackingManager;

// Stores the raised count and then sends that total, not the step, as the user property: a stored
// 4 becomes 5 and "5" is sent.
void CountShow(const char* preference, const char* userProperty) {
  const int count = Preferences::GetInt(preference) + 1;
  Preferences::SetInt(preference, count);
  FirebaseManager::SetUserProperty(userProperty, std::to_string(count));
}

}  // namespace

void FullScreenController::ShowAvailable(void (*reportNoFill)()) {
  AdsDisplayer* displayer = AvailableDisplayer();
  if (!displayer) {
    reportNoFill();
    return Refuse();
  }
  // Must precede Show, so that the displayer already carries this request's placement when it
  // starts.
  displayer->adsPlacementName = AdsPlacementName;
  displayer->Show();
  // Listeners learn of the show here, at the request. The OnAdsShow handlers, which run on the
  // displayer's own report, do not raise this signal again.
  onAdsShow.Raise(*displayer);
  showing = true;
}

// Answers the request with false for this format, without touching the showing flag or raising a
// signal.
void FullScreenController::Refuse() const { Ads::UpdateShowAdsComplete(Type, false); }

void FullScreenController::OnAdsHide(AdsDisplayer& displayer) {
  // Raised before the flag is cleared, so IsShowing still returns true inside the listeners. The
  // failure handler keeps the same order.
  onAdsHide.Raise(displayer);
  showing = false;
}

void FullScreenController::OnAdsShowFailed(AdsDisplayer& displayer) {
  onAdsShowFailed.Raise(displayer);
  showing = false;
}

// Interstitial

void InterstitialController::Init() {
  // The lookup may give null; interstitials then keep only the gap after their own ads.
  if (AdsController* rewarded = Ads::GetAdsController(AdsType::REWARDED)) {
    rewarded->onAdsHide.Connect(this, [this](AdsDisplayer&) { UpdateNextShowTimeAfterRewardedAds(); });
  }
}

void InterstitialController::ShowAds() {
  // The gap is over at the exact end time: after a hide at 12:00:00 with a gap of 30 seconds, a
  // request at 12:00:29 is refused and one at 12:00:30 goes on. forceShow lifts this check but not
  // the Enabled one below.
  const bool inGap = !forceShow && nextShowTime > Calendar::Now();
  if (!Enabled() || inGap) return Refuse();
  ShowAvailable(TrackingManager::OnInterstitialNoFill);
}

void InterstitialController::OnAdsLoaded(AdsDisplayer& displayer, Ads::OptionalInfo adsInfo) {
  AdsController::OnAdsLoaded(displayer, adsInfo);
  TrackingManager::OnInterstitialLoad(displayer.NetworkName(), displayer.Placement());
  Ads::NotifyInterAdLoaded(displayer.NetworkName(), adsInfo);
}

void InterstitialController::OnAdsLoadFailed(AdsDisplayer& displayer, int code, const std::string& message) {
  TrackingManager::OnInterstitialLoadFailed(displayer.NetworkName(), displayer.Placement());
  Ads::NotifyInterAdLoadFailed(displayer.NetworkName(), displayer.Placement(), code, message);
}

void InterstitialController::OnAdsShow(AdsDisplayer& displayer) {
  AdsController::OnAdsShow(displayer);
  TrackingManager::OnInterstitialShow(displayer.NetworkName(), displayer.Placement(), Ads::CurrentContext());
  Ads::NotifyInterAdShowed(displayer.NetworkName(), displayer.Placement());
  // Counted on the displayer's report, so a request that found no ad does not raise the number.
  CountShow("kvr_inter_num", "inter_num");
}

void InterstitialController::OnAdsClicked(AdsDisplayer& displayer) {
  TrackingManager::OnInterstitialClick(displayer.NetworkName(), displayer.Placement());
  Ads::NotifyInterAdClicked(displayer.NetworkName(), displayer.Placement());
}

void InterstitialController::OnAdsHide(AdsDisplayer& displayer) {
  FullScreenController::OnAdsHide(displayer);
  // The gap is measured from the closing of the ad, so the time it spent on screen does not use it
  // up.
  UpdateNextShowTime();
}

void InterstitialController::UpdateNextShowTime() {
  nextShowTime = EndOfGap(RemoteConfigKey::kInter_ads_show_gap, Ads::InterstitialConfig->showTimeGap);
}

void InterstitialController::UpdateNextShowTimeAfterRewardedAds() {
  // Writes the same nextShowTime as the interstitial's own gap, so the most recent hide of either
  // format sets the end, each with its own length.
  nextShowTime =
      EndOfGap(RemoteConfigKey::kRewarded_ads_show_gap_inter, Ads::InterstitialConfig->showTimeRewardedAdsGap);
}

// Rewarded

void RewardAdsController::ShowAds() {
  // The ad on show will answer this request.
  if (showing) return;
  // Unlike a request made during a running ad, which returns silently, a disabled format answers
  // at once with false.
  if (!Enabled()) return Refuse();
  ShowAvailable(TrackingManager::OnRewardAdsNoFill);
}

void RewardAdsController::OnAdsLoaded(AdsDisplayer& displayer, Ads::OptionalInfo adsInfo) {
  AdsController::OnAdsLoaded(displayer, adsInfo);
  TrackingManager::OnRewardAdsLoad(displayer.NetworkName(), displayer.Placement());
  Ads::NotifyRewardedAdLoaded(displayer.NetworkName(), adsInfo);
}

void RewardAdsController::OnAdsLoadFailed(AdsDisplayer& displayer, int code, const std::string& message) {
  TrackingManager::OnRewardAdsLoadFailed(displayer.NetworkName(), displayer.Placement());
  Ads::NotifyRewardedAdLoadFailed(displayer.NetworkName(), displayer.Placement(), code, message);
}

void RewardAdsController::OnAdsShow(AdsDisplayer& displayer) {
  AdsController::OnAdsShow(displayer);
  TrackingManager::OnRewardAdsShow(displayer.NetworkName(), displayer.Placement(), Ads::CurrentContext());
  Ads::NotifyRewardedAdShowed(displayer.NetworkName(), displayer.Placement());
  CountShow("kvr_rwd_num", "rwd_num");
}

void RewardAdsController::OnAdsShowFailed(AdsDisplayer& displayer) {
  // The base call raises the signal and clears showing, without which ShowAds would ignore each
  // later request.
  FullScreenController::OnAdsShowFailed(displayer);
  Ads::NotifyRewardedAdShowFailed(displayer.NetworkName(), displayer.Placement());
}

// Completion only reports. The ad still counts as showing until the hide arrives, and the same
// holds for a cancel.
void RewardAdsController::OnAdsShowComplete(AdsDisplayer& displayer) {
  TrackingManager::OnRewardAdsComplete(displayer.NetworkName(), displayer.Placement(), Ads::CurrentContext());
  Ads::NotifyRewardedAdCompleted(displayer.NetworkName(), displayer.Placement());
}

void RewardAdsController::OnAdsClicked(AdsDisplayer& displayer) {
  TrackingManager::OnRewardAdsClick(displayer.NetworkName(), displayer.Placement(), Ads::CurrentContext());
  Ads::NotifyRewardedAdClicked(displayer.NetworkName(), displayer.Placement());
}

void RewardAdsController::OnAdsCancel(AdsDisplayer& displayer) {
  TrackingManager::OnRewardAdsCanceled(displayer.NetworkName(), displayer.Placement(), Ads::CurrentContext());
  Ads::NotifyRewardedAdCanceled(displayer.NetworkName(), displayer.Placement());
}

// Rewarded interstitial

void RewardInterController::ShowAds() {
  // Enabled is not consulted here, so SetEnabled has no effect on this format's requests.
  if (!showing) ShowAvailable(TrackingManager::OnRewardInterNoFill);
}

void RewardInterController::OnAdsShow(AdsDisplayer& displayer) {
  // The base call keeps the Ads::Notify for this format; beyond that, only tracking hears of the
  // show.
  AdsController::OnAdsShow(displayer);
  TrackingManager::OnRewardInterShow(displayer.NetworkName(), displayer.Placement(), Ads::CurrentContext());
}

void RewardInterController::OnAdsShowComplete(AdsDisplayer& displayer) {
  TrackingManager::OnRewardInterShowComplete(displayer.NetworkName(), displayer.Placement());
}

void RewardInterController::OnAdsCancel(AdsDisplayer& displayer) {
  TrackingManager::OnRewardInterCancel(displayer.NetworkName(), displayer.Placement(), Ads::CurrentContext());
}

}  // namespace kivra::ads
