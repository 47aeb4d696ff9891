/*
 * Labels a button after its ad type and loads that type on a click.
 */
#include "ads/widgets/ui_load_ad_button.h"

#include "ads/ads.h"
#include "engine/render/text.h"

namespace kivra::ads {

void UILoadAdButton::OnValidate() {
  // The label is found through the button, which may not have been taken yet.
  TakeOwnButton();
  if (const Ref<Text> label = button->node->GetInChildren<Text>()) label->SetText(Format("Load {} Ad", EnumName(type)));
}

void UILoadAdButton::OnButtonClicked() {
  switch (type) {
    case AdsType::REWARDED: return Ads::LoadRewardAds();
    case AdsType::INTERSTITIAL: return Ads::LoadInterstitial();
    default: Log::Error("UILoadAdButton only support Interstitial and Rewarded ads");
  }
}

}  // namespace kivra::ads
