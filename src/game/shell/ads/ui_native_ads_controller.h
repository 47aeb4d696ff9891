#pragma once

#include "ads/widgets/ui_native_ads.h"
#include "game/shell/ads/natives.h"

/// Hands its node, which has a native-advertisement widget, to `UIAdsManager` as a slot. A slot starts hidden.
class UINativeAdsController final : public Component {
 public:
  explicit UINativeAdsController(NATIVES type = NATIVES::NONE) : type(type) {}

  NATIVES type;
  Ref<kivra::ads::UINativeAds> nativeAds;

  void OnCreate() override;
  void OnDestroy() override;
};
