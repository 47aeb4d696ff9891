#pragma once

#include "ads/controllers/ads_controller.h"

namespace kivra::ads {

/// A request stands until it is hidden: the first banner to load is shown, and one of a lower order replaces it.
class BannerController final : public AdsController {
 public:
  using AdsController::AdsController;

  Vec2 DisplaySize() const override { return current ? current->Size() : Vec2(0); }
  void Init() override;
  void ShowAds() override;
  void HideAds() override;

 private:
  void OnAdsLoaded(AdsDisplayer& displayer, const std::optional<AdsInfo>& adsInfo) override;
  void OnAdsLoadFailed(AdsDisplayer& displayer, int code, const std::string& message) override;
  void SwitchTo(AdsDisplayer& displayer);

  Ref<AdsDisplayer> current;
};

}  // namespace kivra::ads
