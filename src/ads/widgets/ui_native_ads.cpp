#include "ads/widgets/ui_native_ads.h"

#include "ads/ads.h"
#include "core/config/global_config.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "tracking/tracking_manager.h"

namespace kivra::ads {
namespace {

/// Each size of ad is in one place at a time: the slot that asked for it last.
AppLocal<std::map<NativeAdsType, Ref<UINativeAds>>> showingIn;

/// The engine's screen keeps its size whatever the resolution that is drawn, so there is no scale factor to undo.
AdsRect ScreenRectOf(const Node& content) {
  Canvas::FitAll();
  const Rect local = content.LocalRect();
  const Vec2 topLeft = Camera::Main().WorldToScreen(content.LocalToWorld({local.min.x, local.Max().y}));
  const float screenHeight = Screen::Size().y;
  // Whole pixels: a hair's breadth of rounding in the transforms must not move the ad by one.
  return {std::round(topLeft.x), std::clamp(std::round(screenHeight - topLeft.y), 0.f, screenHeight), local.size.x,
          local.size.y};
}

}  // namespace

void UINativeAds::OnEnable() {
  adsShown = false;
  Ads::Subscribe(AdsType::NATIVE, {this, &UINativeAds::OnNativeAdsUpdated}, /*notifyInstant=*/true);
  if (initialized) UpdateShowingAds();
}

void UINativeAds::OnFirstFrame() {
  initialized = GlobalConfig::Require().adsEnabled;
  if (initialized) return UpdateShowingAds();
  if (background) background->SetActive(false);
  content->SetActive(false);
}

void UINativeAds::OnDisable() {
  Ads::Unsubscribe(AdsType::NATIVE, {this, &UINativeAds::OnNativeAdsUpdated});
  // A popup that is fading out must not take away the ad of the screen that follows it.
  const Ref<UINativeAds> holder = (*showingIn)[adsType];
  if (initialized && (!holder || holder.Get() == this)) Ads::HideNative({.type = adsType});
  waitAdsForShow = false;
}

bool UINativeAds::IsReady() const {
  return Ads::IsDisplayable(AdsType::NATIVE) && Ads::IsNativeAdsReady(adsType, placementName);
}

void UINativeAds::UpdateShowingAds() {
  const bool ready = IsReady();
  if (ready) {
    ShowAds();
  } else if (Ads::IsDisplayable(AdsType::NATIVE)) {
    tracking::TrackingManager::OnNativeNoFill();
  }
  // Also while the format is off, or the slot would later show its background with no ad on it.
  waitAdsForShow = !ready;
  UpdateVisibility(ready);
}

void UINativeAds::OnNativeAdsUpdated(Ads&) {
  if (adsShown) return;
  const bool ready = IsReady();
  if (ready && std::exchange(waitAdsForShow, false)) ShowAds();
  UpdateVisibility(ready);
}

void UINativeAds::UpdateVisibility(bool show) {
  if (background) background->SetActive(show);
  showEvent.Raise(show);
  dismissEvent.Raise(!show);
}

void UINativeAds::ShowAds() {
  adsShown = true;
  (*showingIn)[adsType] = this;
  Ads::ShowNative({placementName, adsType, ScreenRectOf(*content), textColor, actionColor});
}

}  // namespace kivra::ads
