#pragma once

#include "ads/widgets/ads_button.h"
#include "tracking/ads_records.h"

namespace kivra::ads {

/// A debug button that loads an interstitial or a rewarded ad.
class UILoadAdButton final : public AdsButton {
 public:
  AdsType type{};

  /// After a change of `type`: labels the button.
  void OnValidate();

 private:
  void OnButtonClicked() override;
};

}  // namespace kivra::ads
