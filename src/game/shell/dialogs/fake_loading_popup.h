#pragma once

#include "ui/base_popup.h"
#include "ui/widgets/progress.h"

namespace Brevano {

/// A bar that fills in a given time.
class FakeLoadingPopup final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "FakeLoading";

  Ref<UIProgressBar> progressor;
  Ref<Node> nativeAds;

  /// Without a callback the popup hides itself when the bar is full; with one it stays until somebody hides it.
  static Ref<FakeLoadingPopup> Show(float duration, Callback<> onDoneProgress = {});

  void SetParams(const kivra::Params& params) override;

 private:
  void OnShow() override;

  float duration = 0;
  Callback<> onDoneProgress;
};

}  // namespace Brevano
