/*
 * Provides what controllers and networks share: observers, the answer to a show request, freezing
 * the game, delays and calls into Java. Observers are kept by scope, one for the global switch and
 * one for each format's name. `PauseGame` and `ResumeGame` form a pair through the saved time
 * scale, which they touch only in jobs queued for the main thread. The `Notify` functions for ad
 * events each raise the matching signal, so a network need not know who listens.
 */
#include "ads/ads.h"
#include "core/main_thread_dispatcher.h"
#include "engine/audio/audio.h"
#include "engine/storage/preferences.h"
#include "sdk/device/android_bridge.h"

namespace kivra::ads {
namespace {

constexpr const char* kForceSkipKey = "app_open_ads_force_skip";
constexpr const char* kAllAdvertising = "";

// The parameters are taken by value because a coroutine keeps its own copies across the wait; a
// reference to the caller's action could dangle by the time it runs.
Routine RunAfter(Ref<Ads>, float seconds, Callback<> action) {
  // Real time, because `PauseGame` sets the time scale to 0 and a wait in game time would not end
  // while an ad is up.
  co_await RealSeconds(seconds);
  action();
}

}  // namespace

void Ads::Subscribe(Handler handler, bool notifyInstant) {
  // Added before the notification, so that the new handler is among those told.
  state->observerProvider.Subcribe(kAllAdvertising, std::move(handler));
  if (notifyInstant) NotifyScope(kAllAdvertising);
}

void Ads::Subscribe(AdsType type, Handler handler, bool notifyInstant) {
  // The name is the key of the scope. `Unsubscribe` and `Notify` must derive it in the same way,
  // or they would miss this handler.
  state->observerProvider.Subcribe(EnumName(type), std::move(handler));
  if (notifyInstant) Notify(type);
}

void Ads::Unsubscribe(const Handler& handler) { state->observerProvider.Unsubscribe(kAllAdvertising, handler); }

void Ads::Unsubscribe(AdsType type, const Handler& handler) {
  state->observerProvider.Unsubscribe(EnumName(type), handler);
}

void Ads::Notify(AdsType type) { NotifyScope(EnumName(type)); }

void Ads::NotifyScope(Text scope) {
  if (const Ref<Ads> ads = Ins()) state->observerProvider.Notify(*ads, {scope});
}

// A type that was never requested gets an empty callback from the map's `[]`, for instance an
// app-open ad shown on return to the app. Calling that must be harmless.
void Ads::UpdateShowAdsComplete(AdsType type, bool completed) { state->showAdsCallbacks[type](completed); }

void Ads::PauseGame() {
  MainThreadDispatcher::Enqueue([] {
    // A second pause must not save the 0 set by the first. With a game scale of 1.5, the first
    // call saves 1.5; without this check the second would save 0, and resuming would leave the
    // game frozen. The test sits inside the job so that it sees the effect of jobs queued earlier.
    if (state->currentTimeScale) return;
    state->currentTimeScale = Time::Scale();
    Time::SetScale(0);
    Service<Audio>().SetPaused(true);
  });
}

void Ads::ResumeGame() {
  MainThreadDispatcher::Enqueue([] {
    // With no pause in force, the scale and the sound are left alone.
    if (!state->currentTimeScale) return;
    // Empties the saved value while restoring it, so the next pause saves afresh. Pauses are not
    // counted: one resume ends two pauses in a row.
    Time::SetScale(*std::exchange(state->currentTimeScale, std::nullopt));
    Service<Audio>().SetPaused(false);
  });
}

Routine Ads::CallDelay(float delay, Callback<> action) { return RunAfter(Ins(), delay, std::move(action)); }

void Ads::CallJavaFunc(Text func, const Json::Array& args) { Use<sdk::AndroidBridge>().RunOnActivity(func, args); }

void Ads::Log(Text text) { engine::Log::Info("[Ads] {}", text); }

// Only a stored 1 counts as set.
bool Ads::AppOpenAdsForceSkip() { return Preferences::GetInt(kForceSkipKey) == 1; }

void Ads::SetAppOpenAdsForceSkip(bool skip) { Preferences::SetInt(kForceSkipKey, skip ? 1 : 0); }

void Ads::NotifyOnBannerAdLoaded(Text network, OptionalInfo info) { OnBannerAdLoaded->Raise(network, info); }
void Ads::NotifyBannerFullContentOpened(float height) { OnBannerFullContentOpened->Raise(height); }
void Ads::NotifyBannerFullContentClosed(float height) { OnBannerFullContentClosed->Raise(height); }

void Ads::NotifyRewardedAdLoaded(Text network, OptionalInfo info) { OnRewardedAdLoaded->Raise(network, info); }
void Ads::NotifyRewardedAdLoadFailed(Text network, Text placement, int code, Text message) {
  OnRewardedAdLoadFailed->Raise(network, placement, code, message);
}
void Ads::NotifyRewardedAdShowed(Text network, Text placement) { OnRewardedAdShowed->Raise(network, placement); }
void Ads::NotifyRewardedAdShowFailed(Text network, Text placement) {
  OnRewardedAdShowFailed->Raise(network, placement);
}
void Ads::NotifyRewardedAdClicked(Text network, Text placement) { OnRewardedAdClicked->Raise(network, placement); }
void Ads::NotifyRewardedAdCompleted(Text network, Text placement) { OnRewardedAdCompleted->Raise(network, placement); }
void Ads::NotifyRewardedAdCanceled(Text network, Text placement) { OnRewardedAdCanceled->Raise(network, placement); }

void Ads::NotifyInterAdLoaded(Text network, OptionalInfo info) { OnInterAdLoaded->Raise(network, info); }
void Ads::NotifyInterAdLoadFailed(Text network, Text placement, int code, Text message) {
  OnInterAdLoadFailed->Raise(network, placement, code, message);
}
void Ads::NotifyInterAdShowed(Text network, Text placement) { OnInterAdShowed->Raise(network, placement); }
void Ads::NotifyInterAdClicked(Text network, Text placement) { OnInterAdClicked->Raise(network, placement); }

void Ads::NotifyAppOpenAdWillShow() { OnAppOpenAdWillShow->Raise(); }
void Ads::NotifyAppOpenAdHide() { OnAppOpenAdHide->Raise(); }

// The value goes out unchanged, and `AdsRevenueEvent` promises whole units, so despite the
// parameter's name the caller has to convert first: 2500 micros must arrive as 0.0025.
void Ads::NotifyOnAdRevenuePaid(AdsType adsType, Text adNetwork, Text adsSourceName, Text adUnit, Text adsFormat,
                                Text currencyCode, double valueMicros) {
  OnAdRevenuePaid->Raise(adsType, adNetwork, adsSourceName, adUnit, adsFormat, currencyCode, valueMicros);
}

}  // namespace kivra::ads
