/*
 * Plays a mediation network whose results reach the game as signals of `sdk::MediationEvents`.
 * `Load` puts a format and ad unit into `ready` when the server fills it, and `Show` takes it out
 * again and presents it full screen. Banners go another way: a routine reloads them, and they are
 * drawn by `ShowBanner` or by a load that ends while the banner is shown. Each drawing or display
 * reports its revenue through `Pay`.
 */
#include "local/ads/local_mediation.h"

#include "engine/render/screen.h"
#include "local/ads/ad_views.h"
#include "local/ads/local_ad_server.h"

namespace local {
namespace {

using sdk::MediatedFormat;

constexpr double kBannerRefreshSeconds = 30;

LocalAdServer& Server() { return Use<LocalAdServer>(); }
sdk::MediationEvents& Events() { return Service<sdk::MediationEvents>(); }

void Pay(MediatedFormat format, const std::string& adUnitId) {
  // Indexed by the value of `MediatedFormat`, so the names must keep the order of that enum.
  constexpr const char* kFormatNames[] = {"BANNER", "INTER", "REWARDED", "APPOPEN"};
  const double revenue =
      format == MediatedFormat::Banner ? LocalAdServer::kInlineRevenue : LocalAdServer::kFullScreenRevenue;
  Events().RevenuePaidOf(format).Raise(
      adUnitId, {adUnitId, kFormatNames[static_cast<int>(format)], LocalAdServer::kSourceName, revenue});
}

}  // namespace

void LocalMediation::Initialize() {
  Server().Later({this, [] {
                    // Set before the signal, so that listeners which check the flag already find
                    // it true.
                    Events().initialized = true;
                    Events().onInitialized.Raise();
                  }});
}

void LocalMediation::ShowMediationDebugger() {
  Log::Info("Mediation debugger: one network, \"{}\", with {} ads ready", LocalAdServer::kSourceName, ready.size());
}

Routine LocalMediation::KeepBannerFresh(std::string adUnitId) {
  for (;;) {
    // A hidden banner is loaded only until one load succeeds, while a shown one is replaced in
    // every round. A failed load waits for the next round, 30 seconds later.
    if (bannerShown || !IsReady(MediatedFormat::Banner, adUnitId)) Load(MediatedFormat::Banner, adUnitId);
    co_await RealSeconds(kBannerRefreshSeconds);
  }
}

void LocalMediation::ShowBanner(const std::string& adUnitId) {
  // Only the change from hidden to shown draws, so repeated calls do not pay for more impressions.
  if (!std::exchange(bannerShown, true)) DrawBanner(adUnitId);
}

void LocalMediation::DrawBanner(const std::string& adUnitId) {
  Use<AdViews>().ShowBanner();
  Server().Later({this, [adUnitId] { Pay(MediatedFormat::Banner, adUnitId); }});
}

void LocalMediation::HideBanner(const std::string&) {
  if (std::exchange(bannerShown, false)) Use<AdViews>().HideBanner();
}

float LocalMediation::AdaptiveBannerHeight(float) const {
  // Turns pixels into inches and then into units. At 300 dots per inch, a banner 150 pixels high
  // is half an inch, which gives half of `kUnitsPerInch`.
  return Use<AdViews>().BannerHeight() * kUnitsPerInch / Screen::Dpi();
}

void LocalMediation::Load(MediatedFormat format, const std::string& adUnitId) {
  const auto onDone = [this, format, adUnitId](bool filled) {
    if (!filled) return Events().Of(format).onLoadFailed.Raise(LocalAdServer::NoFillError());
    ready.emplace(format, adUnitId);
    // The banner is already on screen, so the new ad replaces it and counts as another impression,
    // before `onLoaded` is raised.
    if (format == MediatedFormat::Banner && bannerShown) DrawBanner(adUnitId);
    Events().Of(format).onLoaded.Raise();
  };
  Server().Load({this, onDone});
}

bool LocalMediation::IsReady(MediatedFormat format, const std::string& adUnitId) const {
  return ready.contains({format, adUnitId});
}

void LocalMediation::Show(MediatedFormat format, const std::string& adUnitId) {
  const sdk::MediatedAdEvents& events = Events().Of(format);
  // The callbacks keep a reference to the signal, not a copy, so listeners added before it is
  // raised are reached too. The events object must outlive the show.
  const auto raising = [this](const Signal<>& signal) { return Callback<>(this, [&signal] { signal.Raise(); }); };
  const auto onDisplayed = [&events, format, adUnitId] {
    events.onDisplayed.Raise();
    Pay(format, adUnitId);
  };
  // `erase` returns 1 if the ad was ready and 0 if not, so one step both checks it and uses it up.
  // The ad is gone even if the show then fails.
  Server().Present(ready.erase({format, adUnitId}) > 0, {.rewarded = format == MediatedFormat::Rewarded,
                                                         .onDisplayed = {this, onDisplayed},
                                                         .onReward = raising(events.onRewardReceived),
                                                         .onClosed = raising(events.onHidden),
                                                         .onFailed = raising(events.onDisplayFailed)});
}

}  // namespace local
