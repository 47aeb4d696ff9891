/*
 * Runs a bar from empty to full over the given duration, then calls the callback; `SetParams` has
 * to run before `OnShow`, which uses both values.
 */
#include "game/shell/dialogs/fake_loading_popup.h"

#include "game/shell/ads/vip_ads.h"

namespace Brevano {

using namespace kivra;

Ref<FakeLoadingPopup> FakeLoadingPopup::Show(float duration, Callback<> onDoneProgress) {
  return ShowWithParamsAndMethod<FakeLoadingPopup>(kPopupName, PopupShowMethod::NO_QUEUE, {duration, onDoneProgress});
}

void FakeLoadingPopup::SetParams(const Params& params) {
  duration = ParamAt<float>(params, 0);
  if (params.size() > 1) onDoneProgress = ParamAt<Callback<>>(params, 1);
  if (!onDoneProgress) onDoneProgress = {this, &FakeLoadingPopup::Hide};
}

void FakeLoadingPopup::OnShow() {
  constexpr float kAdDelay = 0.5f;
  BasePopup::OnShow();
  progressor->SetPercent(0);
  Tween::Value(this, 0, 1, duration, [this](float value) { progressor->SetPercent(value); }).OnComplete(onDoneProgress);
  // The delay does not depend on the duration: a bar of 0.3 seconds is full before the
  // advertisement is due.
  Tween::DelayedCall(this, kAdDelay, [this] { VipAds::ShowUnlessVip(*nativeAds); });
}

}  // namespace Brevano
