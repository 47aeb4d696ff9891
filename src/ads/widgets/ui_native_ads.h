#pragma once

#include "ads/ads_values.h"
#include "engine/prelude.h"

namespace kivra::ads {

class Ads;

/// Places a native ad over `content` while it is enabled. The ad is drawn above the whole game and does not follow the
/// node, so enable the slot once it is at rest. One ad of each size shows at a time.
class UINativeAds final : public Component {
 public:
  NativeAdsType adsType = NativeAdsType::MEDIUM;
  NativeAdsPlacementName placementName;
  /// Active while there is an ad.
  Ref<Node> background;
  Ref<Node> content;
  Color textColor;
  Color actionColor;
  /// Raised together, with opposite values.
  Signal<bool> showEvent;
  Signal<bool> dismissEvent;

  void OnValidate() { placementName.type = adsType; }

  void OnCreate() override { OnValidate(); }
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;

 private:
  bool IsReady() const;
  void UpdateShowingAds();
  void OnNativeAdsUpdated(Ads&);
  void UpdateVisibility(bool show);
  void ShowAds();

  bool initialized = false;
  bool waitAdsForShow = false;
  bool adsShown = false;
};

}  // namespace kivra::ads
