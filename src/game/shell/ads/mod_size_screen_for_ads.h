#pragma once

#include "core/singleton.h"

/// Lifts the lower edge of the main view while the banner shows.
class ModSizeScreenForAds final : public kivra::SingletonMono<ModSizeScreenForAds> {
 public:
  /// Starts without room for the banner.
  bool isHideAdsBegin = false;
  /// Stretched over its parent.
  Ref<Node> viewRect;
  Ref<Node> adsRect;
  float bannerHeight = 0;

  void ChangeViewRect(bool show) { show ? AdsView() : NoAdsView(); }
  void AdsView();
  void NoAdsView();

  void OnCreate() override;

 private:
  void SetBottomInset(float inset);
};
