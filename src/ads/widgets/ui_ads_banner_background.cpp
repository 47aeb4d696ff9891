/*
 * Shows the band with the banner and sizes it one frame later, both when the banner's visibility
 * changes and when the safe area is applied.
 */
#include "ads/widgets/ui_ads_banner_background.h"

#include "ads/ads.h"
#include "core/extensions/scene_object_ext.h"
#include "ui/layout/safe_area.h"

namespace kivra::ads {

void UIAdsBannerBackground::OnFirstFrame() {
  const auto update = [this] { UpdateBannerBackground(Ads::IsShowing(AdsType::BANNER)); };
  Ads::onBannerVisibilityChanged->Connect(this, &UIAdsBannerBackground::UpdateBannerBackground);
  if (safeArea) safeArea->onApplied.Connect(this, update);
  // Catches a banner that was already showing.
  update();
}

void UIAdsBannerBackground::UpdateBannerBackground(bool visible) {
  node->SetActive(visible);
  if (!visible) return;
  SceneObjectExt::CallInNextFrame(this, [this, bannerHeight = Ads::BannerSize()] {
    const float inset = safeArea && safeArea->ApplyingSafeArea() ? safeArea->GetSafeArea().min.y : 0;
    // A banner of 150 over an inset of 34 gives a band of 184.
    node->SetSizeDelta({0, bannerHeight + inset});
  });
}

}  // namespace kivra::ads
