/*
 * Runs the formats of the mediation SDK, which is addressed by format and ad unit and not through
 * ad objects. The shared `Init` connects one format's callbacks to virtual handlers and starts the
 * load; derived classes override the handlers where rewards, reloads or the order of steps differ.
 * Interstitial and rewarded ads pause the game when displayed and resume it when hidden. Revenue
 * arrives in `OnRevenuePaid`, or for native ads in `OnPaidEvent`, and is passed to tracking and
 * the facade.
 */
#include "ads/networks/app_lovin_displayers.h"

#include "ads/ads.h"
#include "ads/networks/native_app_lovin.h"
#include "engine/platform/platform.h"
#include "engine/render/screen.h"
#include "tracking/tracking_manager.h"

namespace kivra::ads {
namespace {

using tracking::TrackingManager;

constexpr const char* kPlatform = "AppLovin";
constexpr const char* kMedium = "applovin";
constexpr const char* kCurrency = "USD";
constexpr float kAppOpenReloadSeconds = 2;
/// One impression that earns more dollars than this is a mistake.
constexpr double kHighestCredibleRevenue = 100;

sdk::Mediation& Sdk() { return Use<sdk::Mediation>(); }

void TrackImpression(const AdsValue& value) {
  TrackingManager::OnAdsImpress(kPlatform, kMedium, value.AdsSourceName, value.AdUnit, value.AdsFormat, kCurrency,
                                value.ValueMicros);
}

}  // namespace

void AppLovinDisplayer::Init() {
  auto& allEvents = Service<sdk::MediationEvents>();
  sdk::MediatedAdEvents& events = allEvents.Of(format);
  events.onLoaded.Connect(this, &AppLovinDisplayer::OnLoaded);
  events.onLoadFailed.Connect(this, &AppLovinDisplayer::OnLoadFailed);
  events.onDisplayed.Connect(this, &AppLovinDisplayer::OnDisplayed);
  events.onDisplayFailed.Connect(this, &AppLovinDisplayer::OnDisplayFailed);
  events.onClicked.Connect(this, &AppLovinDisplayer::OnClicked);
  events.onHidden.Connect(this, &AppLovinDisplayer::OnHidden);
  allEvents.RevenuePaidOf(format).Connect(this, &AppLovinDisplayer::OnRevenuePaid);
  // Comes after the connections, so that a quick answer finds its handler.
  Load();
}

void AppLovinDisplayer::Load() { Sdk().Load(format, Placement()); }

bool AppLovinDisplayer::IsReady(const std::string& adUnitId) const { return Sdk().IsReady(format, adUnitId); }

void AppLovinDisplayer::OnLoadFailed(const sdk::AdError& error) {
  IsAdReady = false;
  onAdsLoadFailed.Raise(error.code, error.message);
  // An interstitial may request two units at once. If both fail, the second call finds the first
  // still pending, and a single reload follows.
  LoadLater(Ads::ReloadInterval);
}

void AppLovinDisplayer::OnDisplayed() {
  onAdsShow.Raise();
  Ads::PauseGame();
}

// The game is not resumed here, because only `OnDisplayed` pauses it.
void AppLovinDisplayer::OnDisplayFailed() {
  onAdsShowFailed.Raise();
  Load();
  Ads::UpdateShowAdsComplete(Type, false);
}

void AppLovinDisplayer::OnRevenuePaid(const std::string&, const sdk::MediatedAdInfo& info) {
  const AdsValue value{info.adUnitId, info.adFormat, info.networkName, info.revenue, kCurrency};
  TrackImpression(value);
  NotifyRevenue(value);
}

// Banner

Vec2 AppLovinBanner::Size() const {
  // Converts the SDK's density-independent height to pixels. Taking 160 units to the inch, a
  // height of 50 on a 320 dpi screen gives 50 * 320 / 160 = 100.
  return {0, Sdk().AdaptiveBannerHeight(sdk::Mediation::kFullWidth) * Screen::Dpi() / sdk::Mediation::kUnitsPerInch};
}

void AppLovinBanner::Init() {
  // Connects the callbacks. The `Load` it ends with is empty for a banner, as creating the banner
  // below starts the loading.
  AppLovinDisplayer::Init();
  Sdk().CreateBanner(Placement());
  Sdk().SetBannerBackgroundColor(Placement(), Color::Black());
}

void AppLovinBanner::Show() { Sdk().ShowBanner(Placement()); }

void AppLovinBanner::Hide() { Sdk().HideBanner(Placement()); }

// Interstitial

void AppLovinInterstitial::Load() {
  AppLovinDisplayer::Load();
  if (!Placement2nd().empty()) Sdk().Load(format, Placement2nd());
}

// Prefers the first unit and tries the second only if one is configured. The pointer refers to
// this displayer's own configuration, so it stays valid as long as the displayer; null means that
// neither unit is ready.
const std::string* AppLovinInterstitial::ReadyUnit() const {
  if (IsReady(Placement())) return &Placement();
  return !Placement2nd().empty() && IsReady(Placement2nd()) ? &Placement2nd() : nullptr;
}

void AppLovinInterstitial::Show() {
  if (const std::string* unit = ReadyUnit()) {
    Sdk().Show(format, *unit);
  } else {
    // No SDK callback will follow when nothing is shown, so the outcome is reported here.
    Ads::UpdateShowAdsComplete(Type, false);
  }
}

void AppLovinInterstitial::OnHidden() {
  Load();
  onAdsHide.Raise();
  Ads::ResumeGame();
  // An interstitial has no reward to earn, so closing it counts as success.
  Ads::UpdateShowAdsComplete(Type, true);
}

// Rewarded

bool AppLovinRewardAds::AdsAvailable() const { return Platform::IsDevelopmentBuild() || IsReady(Placement()); }

void AppLovinRewardAds::Init() {
  // Connected before the shared `Init`, which ends by starting a load.
  Service<sdk::MediationEvents>().Of(format).onRewardReceived.Connect(this, [this] { videoCompleted = true; });
  AppLovinDisplayer::Init();
}

void AppLovinRewardAds::Show() { Sdk().Show(format, Placement()); }

void AppLovinRewardAds::OnDisplayed() {
  // Cleared at the start of each display, so that an earlier reward does not carry over.
  videoCompleted = false;
  AppLovinDisplayer::OnDisplayed();
}

void AppLovinRewardAds::OnHidden() {
  (videoCompleted ? onAdsShowCompleted : onAdsCancel).Raise();
  onAdsHide.Raise();
  Ads::ResumeGame();
  // The flag that chose the signal above also decides this result: a video closed without its
  // reward raises `onAdsCancel` and reports false.
  Ads::UpdateShowAdsComplete(Type, videoCompleted);
  Load();
}

// App open

void AppLovinAppOpenAd::Init() {
  // `Enabled` must therefore be set before the network runs `InitDisplayers`; otherwise nothing is
  // connected or loaded.
  if (Enabled) AppLovinDisplayer::Init();
}

void AppLovinAppOpenAd::Show() {
  if (IsReady(Placement())) {
    Sdk().Show(format, Placement());
  } else {
    // Nothing is shown in this case; the call only requests an ad for a later one.
    Load();
  }
}

void AppLovinAppOpenAd::OnLoaded() {
  Log::Info("AppOpen_OnAdLoadedEvent");
  MarkLoaded();
}

void AppLovinAppOpenAd::OnLoadFailed(const sdk::AdError& error) {
  Log::Info("AppOpen_OnAdLoadFailedEvent");
  onAdsLoadFailed.Raise(error.code, error.message);
  Ads::CallDelay(kAppOpenReloadSeconds, {this, [this] {
                                           // Checked again after the delay, since another load may
                                           // have succeeded meanwhile.
                                           if (!IsAdReady) Load();
                                         }});
}

void AppLovinAppOpenAd::OnDisplayed() {
  Log::Info("AppOpen_OnAdDisplayedEvent");
  onAdsShow.Raise();
}

void AppLovinAppOpenAd::OnDisplayFailed() {
  Log::Info("AppOpen_OnAdDisplayFailedEvent");
  onAdsShowFailed.Raise();
}

void AppLovinAppOpenAd::OnClicked() {
  Log::Info("AppOpen_OnAdClickedEvent");
  onAdsClicked.Raise();
}

void AppLovinAppOpenAd::OnHidden() {
  Log::Info("AppOpen_OnAdHiddenEvent");
  // Cleared before the load and the signal, so that the spent ad does not pass for a ready one;
  // `MarkLoaded` sets it again.
  IsAdReady = false;
  Load();
  onAdsHide.Raise();
}

void AppLovinAppOpenAd::OnRevenuePaid(const std::string& adUnitId, const sdk::MediatedAdInfo& info) {
  Log::Info("AppOpen_OnAdRevenuePaidEvent");
  AppLovinDisplayer::OnRevenuePaid(adUnitId, info);
}

// Native

AppLovinNativeAd::AppLovinNativeAd(ads::AdsNetwork& network, DisplayConfig config)
    : NativeAdsDisplayer(network, std::move(config), NativeAppLovin::kPluginClass) {}

void AppLovinNativeAd::OnPaidEvent(const AdsValue& adsValue) {
  // Such a value goes out only as an error event and never counts as revenue. The comparison is
  // strict: 100 is still accepted, 100.5 is not.
  if (adsValue.ValueMicros > kHighestCredibleRevenue) {
    return TrackingManager::SendEvent(
        "ad_revenue_error",
        {"ad_platform", kPlatform, "medium", kMedium, "ad_source", adsValue.AdsSourceName, "ad_unit_name",
         adsValue.AdUnit, "ad_format", adsValue.AdsFormat, "currency", kCurrency, "value", adsValue.ValueMicros});
  }
  TrackImpression(adsValue);
  NotifyRevenue(adsValue);
}

}  // namespace kivra::ads
