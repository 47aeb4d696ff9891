/*
 * Turns advertising callbacks into analytics events, one event per callback. Most that know the
 * network and placement go through one helper, which adds the ad type and the action and builds a
 * typed event; the others send a bare name, or a name with a flat list of keys and values. Nothing
 * is stored between calls.
 */
#include "tracking/tracking_constants.h"
#include "tracking/tracking_manager.h"

namespace kivra::tracking {
namespace {

using namespace TrackingConstants;
using ads::AdsType;

// Each caller picks the event name, the type and the action separately, so a new event must keep
// the three in agreement. The context goes along under the key "context" even when the caller has
// none, as an empty optional.
void SendAdsEvent(const char* name, AdsType type, AdsAction action, const std::string& adNetwork,
                  const std::string& placement, const std::optional<std::string>& context = {}) {
  TrackingManager::SendEvent(
      TrackingAdsEvent::CreateAds(name, type, action, adNetwork, placement, {"context", context}));
}

}  // namespace

// A show uses the constant without an action suffix; load, click and failure have constants of
// their own.
void TrackingManager::OnInterstitialShow(Text adNetwork, Text placement, OptionalText context) {
  SendAdsEvent(kInterstitial, AdsType::INTERSTITIAL, AdsAction::Show, adNetwork, placement, context);
}

void TrackingManager::OnInterstitialLoad(Text adNetwork, Text placement) {
  SendAdsEvent(kInterstitialLoad, AdsType::INTERSTITIAL, AdsAction::Loaded, adNetwork, placement);
}

void TrackingManager::OnInterstitialClick(Text adNetwork, Text placement) {
  SendAdsEvent(kInterstitialClick, AdsType::INTERSTITIAL, AdsAction::Click, adNetwork, placement);
}

void TrackingManager::OnInterstitialLoadFailed(Text adNetwork, Text placement) {
  SendAdsEvent(kInterstitialLoadFailed, AdsType::INTERSTITIAL, AdsAction::LoadFailed, adNetwork, placement);
}

// Takes no network or placement, so it bypasses the helper and the event is only a name.
void TrackingManager::OnInterstitialNoFill() { SendEvent(kInterstitialNoFill); }

void TrackingManager::OnBannerShow(Text adNetwork, Text placement) {
  SendAdsEvent(kBanner, AdsType::BANNER, AdsAction::Show, adNetwork, placement);
}

void TrackingManager::OnBannerLoad(Text adNetwork, Text placement) {
  SendAdsEvent(kBannerLoad, AdsType::BANNER, AdsAction::Loaded, adNetwork, placement);
}

void TrackingManager::OnBannerLoadFailed(Text adNetwork, Text placement) {
  SendAdsEvent(kBannerLoadFailed, AdsType::BANNER, AdsAction::LoadFailed, adNetwork, placement);
}

void TrackingManager::OnBannerNoFill() { SendEvent(kBannerNoFill); }

void TrackingManager::OnRewardAdsLoad(Text adNetwork, Text placement) {
  SendAdsEvent(kRewardAdsLoad, AdsType::REWARDED, AdsAction::Loaded, adNetwork, placement);
}

void TrackingManager::OnRewardAdsLoadFailed(Text adNetwork, Text placement) {
  SendAdsEvent(kRewardAdsLoadFailed, AdsType::REWARDED, AdsAction::LoadFailed, adNetwork, placement);
}

void TrackingManager::OnRewardAdsClick(Text adNetwork, Text placement, OptionalText context) {
  SendAdsEvent(kRewardAdsClick, AdsType::REWARDED, AdsAction::Click, adNetwork, placement, context);
}

void TrackingManager::OnRewardAdsShow(Text adNetwork, Text placement, OptionalText context) {
  SendAdsEvent(kRewardAds, AdsType::REWARDED, AdsAction::Show, adNetwork, placement, context);
}

// Completion goes out as the action RewardReceived, while a cancelled view goes out as Canceled.
void TrackingManager::OnRewardAdsComplete(Text adNetwork, Text placement, OptionalText context) {
  SendAdsEvent(kRewardAdsComplete, AdsType::REWARDED, AdsAction::RewardReceived, adNetwork, placement, context);
}

void TrackingManager::OnRewardAdsCanceled(Text adNetwork, Text placement, OptionalText context) {
  SendAdsEvent(kRewardAdsCancel, AdsType::REWARDED, AdsAction::Canceled, adNetwork, placement, context);
}

void TrackingManager::OnRewardAdsNoFill() { SendEvent(kRewardAdsNoFill); }

// Rewarded interstitials carry their own type, RWD_INTER, which keeps their events apart from
// REWARDED and INTERSTITIAL ones.
void TrackingManager::OnRewardInterShow(Text adNetwork, Text placement, OptionalText context) {
  SendAdsEvent(kRewardInter, AdsType::RWD_INTER, AdsAction::Show, adNetwork, placement, context);
}

// Unlike the show and the cancellation, completion has no context to pass on.
void TrackingManager::OnRewardInterShowComplete(Text adNetwork, Text placement) {
  SendAdsEvent(kRewardInterComplete, AdsType::RWD_INTER, AdsAction::RewardReceived, adNetwork, placement);
}

void TrackingManager::OnRewardInterCancel(Text adNetwork, Text placement, OptionalText context) {
  SendAdsEvent(kRewardInterCancel, AdsType::RWD_INTER, AdsAction::Canceled, adNetwork, placement, context);
}

void TrackingManager::OnRewardInterNoFill() { SendEvent(kRewardInterNoFill); }

void TrackingManager::OnAppOpenAdShow() { SendEvent(kAppOpenAd); }

// Sends network and placement without the helper, so no type or action is given; the list
// alternates key and value.
void TrackingManager::OnAppOpenAdNoFill(Text adNetwork, Text placement) {
  SendEvent(kAppOpenAdNoFill, {kAdNetwork, adNetwork, kPlacement, placement});
}

void TrackingManager::OnNativeShow() { SendEvent(kNative); }

// Built like the app-open no-fill event, with a network and a placement but no type or action.
void TrackingManager::OnNativeLoadFailed(Text adNetwork, Text placement) {
  SendEvent(kNativeLoadFailed, {kAdNetwork, adNetwork, kPlacement, placement});
}

void TrackingManager::OnNativeNoFill() { SendEvent(kNativeNoFill); }

}  // namespace kivra::tracking
