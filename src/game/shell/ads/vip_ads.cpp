/*
 * Applies the player's VIP state to the advertising switches and to single advertisement nodes.
 */
#include "game/shell/ads/vip_ads.h"

#include "ads/ads.h"
#include "game/shell/data/user_property.h"

using kivra::ads::Ads;
using kivra::ads::AdsType;

void VipAds::ApplySwitches() {
  const bool vip = UserProperty::Vip() != 0;
  Ads::SetAppOpenAdsForceSkip(vip);
  if (!vip) {
    // Turns every format back on, undoing the switches set below for a VIP, before the banner is
    // requested.
    Ads::SetDisplayable(true);
    Ads::ShowBanner();
    return;
  }
  Ads::SetDisplayable(AdsType::BANNER, false);
  Ads::SetDisplayable(AdsType::INTERSTITIAL, false);
  Ads::SetDisplayable(AdsType::REWARDED, true);
  Ads::SetDisplayable(AdsType::APP_OPEN, false);
  Ads::HideBanner();
}

void VipAds::ShowUnlessVip(Node& advertisement, bool wanted) {
  advertisement.SetActive(wanted && UserProperty::Vip() == 0);
}
