/*
 * Presents the app open ad on request or when the first suitable load arrives after launch, and
 * blocks it while other ads or purchases run. Init must come after the rewarded and interstitial
 * controllers exist, because it connects to their signals; OnAllSet then picks the one displayer
 * used. Both ways to show pass through MayShow, but only ShowAds also checks the time gap.
 * Suspensions are kept as a set of causes, and the switch gets its cached value back when the set
 * empties.
 */
#include "ads/controllers/app_open_ads_controller.h"

#include "ads/ads.h"
#include "engine/storage/preferences.h"
#include "engine/text/strings.h"
#include "tracking/cloud/remote_config.h"

namespace kivra::ads {
namespace {

constexpr const char* kFirstLaunchKey = "app_open_first_launch";
constexpr const char* kFirstOpenKey = "app_open_fo_timestamp";

/// Whether this is the UTC day of the first open, which the first call records.
bool IsDayZero() {
  const DateTime now = Calendar::UtcNow();
  if (const auto firstOpen = Strings::ParseInt64(Preferences::GetString(kFirstOpenKey))) {
    // Calendar dates are compared, not elapsed hours: after a first open at 23:50 UTC, a start at
    // 00:10 UTC no longer counts as day zero.
    return DateTime::FromUnixMilliseconds(*firstOpen).Date() == now.Date();
  }
  Preferences::SetString(kFirstOpenKey, std::to_string(now.UnixMilliseconds()));
  return true;
}

}  // namespace

void AppOpenAdsController::Init() {
  const AppOpenAdsConfig& config = *Ads::AppOpenAdsConfig;
  ShowAtLoaded = config.showAtLaunch;
  showAtLoadedTimeout = Time::Now() + config.showAtLaunchTimeout;
  // Because of the short circuit, IsDayZero runs, and may record the first open, only when
  // skipDayZero is set.
  internalShowFlag = !config.skipDayZero || !IsDayZero();
  // A missing key reads as 1 and so means a first launch; the 0 written next makes later runs read
  // false.
  firstLaunch = Preferences::GetInt(kFirstLaunchKey, 1) == 1;
  if (firstLaunch) Preferences::SetInt(kFirstLaunchKey, 0);

  SuspendDuring(AdsType::REWARDED, Suspension::RewardedAd);
  SuspendDuring(AdsType::INTERSTITIAL, Suspension::Interstitial);
  Service<PurchaseListeners>().AddListener(&purchaseHandler);
}

void AppOpenAdsController::SuspendDuring(AdsType format, Suspension cause) {
  AdsController* other = Ads::GetAdsController(format);
  if (!other) return;
  other->onAdsShow.Connect(this, [this, cause](AdsDisplayer&) { CacheDisplayableAndUseTempValue(cause); });
  // The gap begins with the hide, so that an ad which never appeared starts none.
  other->onAdsShowFailed.Connect(this, [this, cause](AdsDisplayer&) { RestoreDisplayable(cause); });
  other->onAdsHide.Connect(this, [this, cause](AdsDisplayer&) {
    RestoreDisplayable(cause);
    UpdateNextShowTime();
  });
}

void AppOpenAdsController::SetDisplayable(bool value) {
  if (suspensions.empty()) {
    AdsController::SetDisplayable(value);
  } else {
    // The live switch belongs to the suspension for now, so the caller's wish waits in the cache.
    cachedDisplayable = value;
  }
}

void AppOpenAdsController::CacheDisplayableAndUseTempValue(Suspension cause, bool tempValue) {
  // Only the first cause may cache, since a later one would store the temporary value instead of
  // the real one.
  if (suspensions.empty()) cachedDisplayable = Displayable();
  suspensions.insert(cause);
  // The base setter is called by name because the override would write to the cache while a
  // suspension exists.
  AdsController::SetDisplayable(tempValue);
}

void AppOpenAdsController::RestoreDisplayable(Suspension cause) {
  // Say the switch is true, an interstitial begins and then a purchase. The interstitial's end
  // leaves the purchase in the set, so the switch stays false; the purchase's end empties the set
  // and true returns. By then SetDisplayable reaches the live switch.
  if (suspensions.erase(cause) && suspensions.empty()) SetDisplayable(cachedDisplayable);
}

void AppOpenAdsController::ShowAds() {
  if (MayShow() && nextShowTime < Calendar::Now()) Present();
}

void AppOpenAdsController::OnAdsLoaded(AdsDisplayer& displayer, Ads::OptionalInfo adsInfo) {
  AdsController::OnAdsLoaded(displayer, adsInfo);
  // A load that finds the ad not due leaves ShowAtLoaded as it is, so a later load can still
  // trigger the launch ad until the timeout.
  if (!IsLaunchAdDue()) return;

  // Cleared before the first-launch check, so a launch ad held back there is not tried again on
  // the next load.
  ShowAtLoaded = false;
  if (!firstLaunch || RemoteConfig::GetBool(RemoteConfigKey::kShow_app_open_ads_first_launch,
                                            Ads::AppOpenAdsConfig->showAtFirstLaunch)) {
    Present();
  }
}

bool AppOpenAdsController::IsLaunchAdDue() const {
  // A timeout of 0 means no limit; otherwise the deadline that Init computed applies.
  const bool timedOut = Ads::AppOpenAdsConfig->showAtLaunchTimeout != 0 && Time::Now() > showAtLoadedTimeout;
  return ShowAtLoaded && !timedOut && MayShow() && !Ads::AppOpenAdsForceSkip() && appOpenAd &&
         appOpenAd->AdsAvailable();
}

void AppOpenAdsController::Present() {
  Ads::NotifyAppOpenAdWillShow();
  if (appOpenAd) appOpenAd->Show();
}

void AppOpenAdsController::OnAdsShow(AdsDisplayer& displayer) {
  AdsController::OnAdsShow(displayer);
  showing = true;
}

void AppOpenAdsController::OnAdsHide(AdsDisplayer&) {
  showing = false;
  UpdateNextShowTime();
  Ads::NotifyAppOpenAdHide();
}

void AppOpenAdsController::UpdateNextShowTime() {
  nextShowTime = EndOfGap(RemoteConfigKey::kAppopen_ads_show_gap, Ads::AppOpenAdsConfig->showTimeGap);
}

void AppOpenAdsController::PurchaseHandler::OnPurchaseBegin() {
  appOpenAdsController.CacheDisplayableAndUseTempValue(Suspension::Purchase);
}

void AppOpenAdsController::PurchaseHandler::OnPurchaseFailed(const sdk::Product&, sdk::PurchaseFailureReason) {
  appOpenAdsController.RestoreDisplayable(Suspension::Purchase);
}

void AppOpenAdsController::PurchaseHandler::OnPurchaseCompleted(const sdk::Product&) {
  appOpenAdsController.RestoreDisplayable(Suspension::Purchase);
}

void AppOpenAdsController::PurchaseHandler::OnRestorePurchaseBegin() {
  appOpenAdsController.CacheDisplayableAndUseTempValue(Suspension::Restore);
}

void AppOpenAdsController::PurchaseHandler::OnRestorePurchaseFailed() {
  appOpenAdsController.RestoreDisplayable(Suspension::Restore);
}

void AppOpenAdsController::PurchaseHandler::OnRestorePurchaseSuccess(int) {
  appOpenAdsController.RestoreDisplayable(Suspension::Restore);
}

}  // namespace kivra::ads
