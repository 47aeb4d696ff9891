/*
 * Runs the app open, banner, rewarded interstitial and native formats on the mobile-ads SDK and
 * its plug-in. For the first three, `Init` starts the first load, and callbacks then raise the
 * displayer's signals. App open receives a new ad object from each successful load, the banner
 * reloads a single view, and the rewarded interstitial works through the plug-in's static calls
 * and events. The end of a full-screen ad starts the next load. Paid events of all formats but the
 * banner go to `TrackingManager` and then to the facade.
 */
#include "ads/networks/admob_displayers.h"

#include "ads/ads.h"
#include "ads/networks/native_admob.h"
#include "tracking/tracking_manager.h"

namespace kivra::ads {
namespace {

using tracking::TrackingManager;

// The SDK's published test ad units.
constexpr const char* kTestAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";
constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestCollapsibleBannerUnit = "ca-app-pub-3940256099942544/2014213617";
constexpr const char* kTestNativeUnit = "ca-app-pub-3940256099942544/2247696110";

// Four hours, or 4 * 60 * 60 = 14400 seconds, counted from the moment a load succeeds. After that
// `AdsAvailable` answers false even if the SDK would still show the ad.
constexpr double kAppOpenLifeSeconds = 4 * 60 * 60;

bool UsesTestUnits() { return Ads::adsConfig->simulateAdsTest; }

}  // namespace

// App open

bool AdmobAppOpenAd::AdsAvailable() const { return IsAdReady && CanShow() && Calendar::Now() < expireTime; }

void AdmobAppOpenAd::Init() {
  adsUnitId = UsesTestUnits() ? kTestAppOpenUnit : Placement();
  Load();
}

void AdmobAppOpenAd::Load() {
  // Drops the held ad at once, so `CanShow` is false until the new one arrives, even while
  // `IsAdReady` still has its old value.
  appOpenAd.reset();
  Use<sdk::MobileAds>().LoadAppOpenAd(adsUnitId, {}, {this, &AdmobAppOpenAd::OnLoadEnded});
}

void AdmobAppOpenAd::OnLoadEnded(std::shared_ptr<sdk::AppOpenAd> ad) {
  IsAdReady = false;
  // A failed load arrives as a null ad. `IsAdReady` is already false by then, and the held ad was
  // dropped when the load began.
  if (!ad) return;

  // The source name is copied now because the payment comes later. Capturing the shared pointer
  // instead would make the ad keep itself alive through its own signal.
  ad->onPaid.Connect(this,
                     [this, source = ad->SourceName()](const sdk::AdPayment& payment) { OnPaid(source, payment); });
  ad->onFullScreenOpened.Connect(this, [this] {
    onAdsShow.Raise();
    TrackingManager::OnAppOpenAdShow();
  });
  ad->onFullScreenClosed.Connect(this, [this] {
    // Load first: it drops the spent ad, so a listener of `onAdsHide` cannot find that one
    // available.
    Load();
    onAdsHide.Raise();
  });
  ad->onFullScreenFailed.Connect(this, &AdmobAppOpenAd::Load);

  appOpenAd = std::move(ad);
  expireTime = Calendar::Now().AddSeconds(kAppOpenLifeSeconds);
  // Last, because listeners may show the ad at once: its signals, the pointer and the expiry time
  // must be in place by then.
  MarkLoaded();
}

void AdmobAppOpenAd::Show() {
  if (!CanShow()) return Log::Error("App open ad is not ready yet.");
  appOpenAd->Show();
}

void AdmobAppOpenAd::OnPaid(const std::string& source, const sdk::AdPayment& payment) const {
  // The cast comes before the division, so fractions of a currency unit survive: at a million
  // micros to the unit, 2500 micros become 0.0025.
  const double amount = static_cast<double>(payment.micros) / sdk::kMicrosPerUnit;
  Ads::Log(Format("App open ad paid {0} {1}.", amount, payment.currencyCode));
  const AdsValue value{adsUnitId, "app_open", source, amount, payment.currencyCode, payment.precision};
  TrackingManager::OnAdmobAdRevenue(value);
  NotifyRevenue(value);
}

// Banner

std::string AdmobBanner::AdUnit() const {
  // The collapsible format has a test unit of its own. The same flag decides the extra in `Load`,
  // so that the unit and the request agree.
  if (!UsesTestUnits()) return Placement();
  return Ads::BannerConfig->useCollapsible ? kTestCollapsibleBannerUnit : kTestBannerUnit;
}

void AdmobBanner::Init() {
  Log::Info("AdmobBanner:Init");
  bannerView = Use<sdk::MobileAds>().CreateBannerView(AdUnit());
  // All signals are connected before the first load, so an early result is not lost. The view
  // stays the same afterwards, so they are connected only once.
  bannerView->onLoaded.Connect(this, &AdmobBanner::OnBannerAdLoaded);
  bannerView->onLoadFailed.Connect(this, &AdmobBanner::OnBannerAdLoadFailed);
  bannerView->onClicked.Connect(this, &AdmobBanner::OnAdClicked);
  bannerView->onPaid.Connect(this, [](const sdk::AdPayment&) { Log::Info("AdmobBanner:OnAdPaid"); });
  bannerView->onImpression.Connect(this, &AdmobBanner::OnAdImpressionRecorded);
  bannerView->onFullScreenOpened.Connect(this, &AdmobBanner::OnAdFullScreenContentOpened);
  bannerView->onFullScreenClosed.Connect(this, &AdmobBanner::OnAdFullScreenContentClosed);
  Load();
}

void AdmobBanner::Load() {
  Log::Info("AdmobBanner:Load");
  sdk::AdRequest request;
  // This extra asks the SDK for a collapsible banner that is anchored at the bottom; without it
  // the request is for an ordinary one.
  if (Ads::BannerConfig->useCollapsible) request.extras["collapsible"] = "bottom";
  bannerView->Load(request);
}

void AdmobBanner::OnBannerAdLoaded() {
  Log::Info("AdmobBanner:OnBannerAdLoaded");
  MarkLoaded();
}

void AdmobBanner::OnBannerAdLoadFailed(const sdk::AdError& error) {
  Log::Info("AdmobBanner:OnBannerAdLoadFailed");
  IsAdReady = false;
  onAdsLoadFailed.Raise(error.code, error.message);
  LoadLater(Ads::BannerConfig->reloadInterval);
}

void AdmobBanner::OnAdImpressionRecorded() {
  Log::Info("AdmobBanner:OnAdImpressionRecorded");
  // Each impression schedules the next load, and that load's impression the one after, which keeps
  // the banner refreshing. If a load is already waiting, `LoadLater` keeps that one and this
  // interval has no effect.
  LoadLater(Ads::BannerConfig->refreshInterval);
}

void AdmobBanner::OnAdClicked() {
  Log::Info("AdmobBanner:OnAdClicked");
  onAdsClicked.Raise();
}

void AdmobBanner::OnAdFullScreenContentOpened() {
  Log::Info("AdmobBanner:OnAdFullScreenContentOpened");
  Ads::NotifyBannerFullContentOpened(Size().y);
}

void AdmobBanner::OnAdFullScreenContentClosed() {
  Log::Info("AdmobBanner:OnAdFullScreenContentClosed");
  Ads::NotifyBannerFullContentClosed(Size().y);
}

// Rewarded interstitial

void AdmobRewardInter::Init() {
  using Event = NativeAdmob::RewardedInterstitialEvent;
  // These events belong to the plug-in and not to a single ad, so one subscription serves every
  // later load.
  Event::OnAdsLoaded->Connect(this, [this] { MarkLoaded(); });
  Event::OnAdsFailedToLoad->Connect(this, [this] { LoadLater(Ads::ReloadInterval); });
  Event::OnAdsDidPresentFullScreenContent->Connect(this, &AdmobRewardInter::OnPresented);
  Event::OnAdsFailedToPresentFullScreenContent->Connect(this, &AdmobRewardInter::OnFailedToPresent);
  Event::OnAdsDidDismissFullScreenContent->Connect(this, &AdmobRewardInter::OnDismissed);
  // The reward only sets the flag. The outcome is announced when the ad closes, in `OnDismissed`.
  Event::OnAdsRewarded->Connect(this, [this](const std::string&, int) { isRewarded = true; });
  Event::OnAdsPaidEvent->Connect(this, &AdmobRewardInter::OnPaidEvent);
  Load();
}

void AdmobRewardInter::Load() { NativeAdmob::LoadRewardedInterstitial(Placement()); }

void AdmobRewardInter::Show() { NativeAdmob::ShowRewardedInterstitial(); }

void AdmobRewardInter::OnPresented() {
  // Clears what the previous ad left behind, so that its reward cannot count for this one.
  isRewarded = false;
  onAdsShow.Raise();
  Ads::PauseGame();
}

// Nothing is resumed here, because the game is paused only in `OnPresented`.
void AdmobRewardInter::OnFailedToPresent() {
  IsAdReady = false;
  onAdsShowFailed.Raise();
  Ads::UpdateShowAdsComplete(Type, false);
  Load();
}

void AdmobRewardInter::OnDismissed() {
  // First, so that whoever hears of the end does not take the spent ad for one that is ready.
  IsAdReady = false;
  Ads::ResumeGame();
  // With a reward this reports true and `onAdsShowCompleted` follows; without one it reports false
  // and `onAdsCancel` follows. Both ways end in `onAdsHide` and a new load.
  Ads::UpdateShowAdsComplete(Type, isRewarded);
  (isRewarded ? onAdsShowCompleted : onAdsCancel).Raise();
  onAdsHide.Raise();
  Load();
}

void AdmobRewardInter::OnPaidEvent(const AdsValue& adsValue) {
  TrackingManager::OnAdmobAdRevenue(adsValue);
  NotifyRevenue(adsValue);
}

// Native

AdmobNativeAd::AdmobNativeAd(ads::AdsNetwork& network, DisplayConfig config)
    : NativeAdsDisplayer(network, std::move(config), NativeAdmob::kPluginClass) {}

// In test mode both configured lists are replaced by the same one-unit list, whatever they hold;
// otherwise they pass through unchanged.
void AdmobNativeAd::InitNativeAds(const std::vector<std::string>& units, const std::vector<std::string>& secondUnits) {
  if (UsesTestUnits()) {
    NativeAdsDisplayer::InitNativeAds({kTestNativeUnit}, {kTestNativeUnit});
  } else {
    NativeAdsDisplayer::InitNativeAds(units, secondUnits);
  }
}

void AdmobNativeAd::OnPaidEvent(const AdsValue& adsValue) {
  TrackingManager::OnAdmobAdRevenue(adsValue);
  NotifyRevenue(adsValue);
}

}  // namespace kivra::ads
