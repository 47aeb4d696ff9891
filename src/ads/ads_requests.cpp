/*
 * Carries out the game's requests and queries by finding the format's controller and handing it
 * the work. Most requests to show go through `ShowAds`, which checks the switches, registers the
 * callback and passes on the placement before the controller starts. Hiding and loading skip those
 * switches. Without a controller, queries answer false, zero or null and commands do nothing,
 * apart from a refused show request, which still answers its callback.
 */
#include "ads/ads.h"
#include "ads/controllers/app_open_ads_controller.h"
#include "ads/controllers/full_screen_controllers.h"
#include "ads/controllers/native_ads_controller.h"
#include "core/config/global_config.h"

namespace kivra::ads {
namespace {

bool AdsEnabled() { return GlobalConfig::Require().adsEnabled; }

/// The factory makes one class of controller for each format.
template <class Controller>
Controller* ControllerOf(AdsType type) {
  // The cast is unchecked, so `type` must be the one the factory pairs with `Controller`. A null
  // controller stays null.
  return static_cast<Controller*>(Ads::GetAdsController(type));
}

}  // namespace

AdsController* Ads::GetAdsController(AdsType type) {
  const Ref<Ads> ads = Existing();
  // An unknown type yields an empty shared pointer and so null. The caller only borrows the
  // result; the map keeps ownership.
  return ads ? ads->adsControllers.ValueOr(type).get() : nullptr;
}

AdsNetwork* Ads::GetAdsNetwork(AdsNetworkID networkId) {
  const Ref<Ads> ads = Existing();
  return ads ? ads->adsNetworks.ValueOr(networkId).get() : nullptr;
}

// Passes when the controller exists and three switches are on: the format's own, the global one
// and the one in the global configuration.
AdsController* Ads::GetAdsControllerIfDisplayable(AdsType type) {
  return IsDisplayable(type) && AdsEnabled() ? GetAdsController(type) : nullptr;
}

// Changes the global switch alone. The formats keep their own, so switching it back on restores
// the earlier mix. With advertising off in the configuration the call is ignored, and the false
// set by `Init` stays.
void Ads::SetDisplayable(bool displayable) {
  if (!AdsEnabled()) return;
  state->adsDisplayable = displayable;
  NotifyScope({});
}

void Ads::SetDisplayable(AdsType type, bool displayable) {
  AdsController* controller = GetAdsController(type);
  // The switch lives in the controller, so a call made before the controller exists is not
  // remembered.
  if (!controller || !AdsEnabled()) return;
  controller->SetDisplayable(displayable);
  Notify(type);
}

void Ads::SetAppOpenAdsShowAtLoaded(bool show) {
  if (auto* appOpen = ControllerOf<AppOpenAdsController>(AdsType::APP_OPEN)) appOpen->ShowAtLoaded = show;
}

void Ads::ShowAds(AdsType type, Completion onCompleted, Text adsPlacementName) {
  AdsController* controller = GetAdsControllerIfDisplayable(type);
  // Banner and app-open requests pass an empty callback, so calling an empty `Completion` has to
  // be harmless.
  if (!controller) return onCompleted(false);

  // Registered before the controller starts, because it may answer from within `ShowAds`, and that
  // answer must reach this request and not the previous one.
  state->showAdsCallbacks[type] = std::move(onCompleted);
  controller->AdsPlacementName = adsPlacementName;
  controller->ShowAds();
}

void Ads::ShowBanner(Text adsPlacementName) { ShowAds(AdsType::BANNER, {}, adsPlacementName); }

// The switches are not consulted, so a banner already on show can be taken down after its format
// was switched off.
void Ads::HideBanner() {
  if (AdsController* banner = GetAdsController(AdsType::BANNER)) banner->HideAds();
}

void Ads::ShowInterstitial(Completion onDone, Text adsPlacementName) {
  // Passing the neutral context clears the label of an earlier request, which would otherwise be
  // reported for this one.
  ShowInterstitial(kNoContext, std::move(onDone), adsPlacementName);
}

void Ads::ShowInterstitial(Text context, Completion onDone, Text adsPlacementName) {
  state->context = context;
  ShowInterstitial_Internal(std::move(onDone), adsPlacementName);
}

void Ads::ShowInterstitial_Internal(Completion onDone, Text adsPlacementName) {
  // Also guarantees the controller that is dereferenced below. A request refused here returns
  // before the exchange and leaves `ForceShowInterstitial` set.
  if (!GetAdsControllerIfDisplayable(AdsType::INTERSTITIAL)) return onDone(false);

  auto& interstitial = *ControllerOf<InterstitialController>(AdsType::INTERSTITIAL);
  // Reading and clearing in one step spends the permission on this request, even if the controller
  // then shows nothing.
  interstitial.forceShow = std::exchange(*ForceShowInterstitial, false);
  ShowAds(AdsType::INTERSTITIAL, std::move(onDone), adsPlacementName);
  // Cleared again so that a later call that reaches the controller by another way keeps to the
  // pacing.
  interstitial.forceShow = false;
}

void Ads::ShowRewardAds(Completion onCompleted, Text adsPlacementName) {
  ShowRewardAds(kNoContext, std::move(onCompleted), adsPlacementName);
}

void Ads::ShowRewardAds(Text context, Completion onCompleted, Text adsPlacementName) {
  // Set before the switches are checked, so the context changes even when the request is refused.
  state->context = context;
  ShowAds(AdsType::REWARDED, std::move(onCompleted), adsPlacementName);
}

void Ads::ShowRewardInter(Completion onCompleted, Text adsPlacementName) {
  ShowRewardInter(kNoContext, std::move(onCompleted), adsPlacementName);
}

void Ads::ShowRewardInter(Text context, Completion onCompleted, Text adsPlacementName) {
  state->context = context;
  ShowAds(AdsType::RWD_INTER, std::move(onCompleted), adsPlacementName);
}

void Ads::ShowAppOpenAds() { ShowAds(AdsType::APP_OPEN, {}, {}); }

void Ads::ShowNative(const NativeAdsData& data) {
  if (GetAdsControllerIfDisplayable(AdsType::NATIVE)) ControllerOf<NativeAdsController>(AdsType::NATIVE)->ShowAds(data);
}

void Ads::HideNative(const NativeAdsData& data) {
  if (auto* native = ControllerOf<NativeAdsController>(AdsType::NATIVE)) native->HideAds(data);
}

void Ads::LoadInterstitial() {
  if (AdsController* interstitial = GetAdsController(AdsType::INTERSTITIAL)) interstitial->LoadAds();
}

void Ads::LoadRewardAds() {
  if (AdsController* rewarded = GetAdsController(AdsType::REWARDED)) rewarded->LoadAds();
}

bool Ads::IsDisplayable(AdsType type) {
  const AdsController* controller = GetAdsController(type);
  return controller && controller->Displayable() && IsDisplayable();
}

bool Ads::IsAdsEnabled(AdsType type) {
  const AdsController* controller = GetAdsController(type);
  return controller && controller->Enabled();
}

bool Ads::IsAvailable(AdsType type) {
  const AdsController* controller = GetAdsController(type);
  return controller && controller->AdsAvailable() && IsDisplayable();
}

// Ignores the switches: an ad that began before they were turned off still counts as showing.
bool Ads::IsShowing(AdsType type) {
  const AdsController* controller = GetAdsController(type);
  return controller && controller->IsShowing();
}

bool Ads::IsNativeAdsReady(NativeAdsType adsType, const NativeAdsPlacementName& placementName) {
  const auto* native = ControllerOf<NativeAdsController>(AdsType::NATIVE);
  return native && native->IsAdReady(placementName, adsType);
}

float Ads::BannerSize() {
  const AdsController* banner = GetAdsController(AdsType::BANNER);
  return banner ? banner->DisplaySize().y : 0;
}

// Listeners hear of both pausing and returning, while the app-open ad is tried only on return. It
// goes straight to the controller, so the registered callback and the placement name stay as they
// were.
void Ads::OnAppPause(bool paused) {
  onApplicationPause->Raise(paused);
  if (paused) return;
  // The controller's own rules decide; the global switch is not among them.
  if (AdsController* appOpen = GetAdsController(AdsType::APP_OPEN)) appOpen->ShowAds();
}

}  // namespace kivra::ads
