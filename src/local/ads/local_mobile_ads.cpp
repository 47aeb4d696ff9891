/*
 * Plays banners and app-open ads, raising the SDK's signals on the ad objects themselves. A banner
 * view draws an ad when one is waiting and the view is not hidden, so loading and showing may come
 * in either order. An app-open ad is made only by a successful load and can be presented once.
 * Both report an impression and its payment through `RecordImpression`.
 */
#include "local/ads/local_mobile_ads.h"

#include "local/ads/ad_views.h"
#include "local/ads/local_ad_server.h"

namespace local {
namespace {

LocalAdServer& Server() { return Use<LocalAdServer>(); }

void RecordImpression(const sdk::MobileAd& ad, double dollars) {
  ad.onImpression.Raise();
  // Payment is given as a whole number of micros, and comes after the impression signal.
  ad.onPaid.Raise({std::llround(dollars * sdk::kMicrosPerUnit), "USD"});
}

class LocalBannerView final : public sdk::BannerView {
 public:
  explicit LocalBannerView(std::string adUnitId) : adUnitId(std::move(adUnitId)) {}

  void Load(const sdk::AdRequest& request) override {
    Use<LocalMobileAds>().requests[adUnitId] = request;
    Server().Load({this, &LocalBannerView::OnLoadEnded});
  }
  void Show() override {
    hidden = false;
    DrawNewAd();
  }
  // An ad taken off the screen goes back to waiting, so the next `Show` draws it again without a
  // load and counts a new impression. A view that has drawn nothing leaves the shared banner
  // alone.
  void Hide() override {
    hidden = true;
    if (!std::exchange(drawn, false)) return;
    adWaiting = true;
    Use<AdViews>().HideBanner();
  }
  float HeightInPixels() const override { return Use<AdViews>().BannerHeight(); }

 private:
  void OnLoadEnded(bool filled) {
    if (!filled) return onLoadFailed.Raise(LocalAdServer::NoFillError());
    adWaiting = true;
    // Raised before drawing, so a listener that calls `Hide` here keeps the ad off the screen,
    // still waiting.
    onLoaded.Raise();
    DrawNewAd();
  }

  void DrawNewAd() {
    // A waiting ad is drawn once. Calling `Show` again with no new ad neither redraws nor pays.
    if (hidden || !std::exchange(adWaiting, false)) return;
    drawn = true;
    Use<AdViews>().ShowBanner();
    Server().Later({this, [this] { RecordImpression(*this, LocalAdServer::kInlineRevenue); }});
  }

  std::string adUnitId;
  // False from the start, so the first loaded ad is drawn even if `Show` was never called.
  bool hidden = false;
  bool adWaiting = false;
  bool drawn = false;
};

class LocalAppOpenAd final : public sdk::AppOpenAd {
 public:
  bool CanShowAd() const override { return unused; }
  std::string SourceName() const override { return LocalAdServer::kSourceName; }

  void Show() override {
    // The ad counts as used from this moment, even if the show fails, and `CanShowAd` is false
    // from then on.
    Server().Present(std::exchange(unused, false), {.onDisplayed = {this, &LocalAppOpenAd::OnDisplayed},
                                                    .onClosed = {this, [this] { onFullScreenClosed.Raise(); }},
                                                    .onFailed = {this, [this] { onFullScreenFailed.Raise(); }}});
  }

 private:
  void OnDisplayed() {
    onFullScreenOpened.Raise();
    RecordImpression(*this, LocalAdServer::kFullScreenRevenue);
  }

  bool unused = true;
};

}  // namespace

std::unique_ptr<sdk::BannerView> LocalMobileAds::CreateBannerView(const std::string& adUnitId) {
  return std::make_unique<LocalBannerView>(adUnitId);
}

void LocalMobileAds::LoadAppOpenAd(const std::string& adUnitId, const sdk::AdRequest& request,
                                   Callback<std::shared_ptr<sdk::AppOpenAd>> onDone) {
  requests[adUnitId] = request;
  // A failed load is told as a null pointer. The callback keeps the owner of `onDone`.
  Server().Load(
      {onDone.GetOwner(), [onDone](bool filled) { onDone(filled ? std::make_shared<LocalAppOpenAd>() : nullptr); }});
}

}  // namespace local
