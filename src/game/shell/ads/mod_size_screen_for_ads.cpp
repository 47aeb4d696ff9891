/*
 * Makes room for the banner at the bottom of the main view, or takes it back, whenever the
 * banner's visibility changes.
 */
#include "game/shell/ads/mod_size_screen_for_ads.h"

#include "ads/ads.h"

void ModSizeScreenForAds::OnCreate() {
  kivra::ads::Ads::onBannerVisibilityChanged->Connect(this, &ModSizeScreenForAds::ChangeViewRect);
  if (isHideAdsBegin) NoAdsView();
}

void ModSizeScreenForAds::AdsView() {
  SetBottomInset(bannerHeight);
  adsRect->SetSize({adsRect->Size().x, bannerHeight}).SetActive(true);
}

void ModSizeScreenForAds::NoAdsView() {
  SetBottomInset(0);
  adsRect->SetActive(false);
}

void ModSizeScreenForAds::SetBottomInset(float inset) {
  // The shift keeps the upper edge still whatever the pivot: with an inset of 100 and a pivot of
  // 0.5, the view loses 100 in height and moves up by 50.
  viewRect->SetSizeDelta({0, -inset}).SetPosition({0, inset * (1 - viewRect->Pivot().y)});
}
