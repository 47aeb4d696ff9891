#pragma once

#include "engine/render/text.h"
#include "ui/base_popup.h"

namespace Brevano {

/// Announces a round, and hides itself.
class RoundTransitionPopup final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "RoundTransition";

  Ref<Text> roundText;
  Ref<Node> ads;

  /// Runs a second before the popup hides, so that the next screen can open over it.
  Callback<> onWillHide;

  static Ref<RoundTransitionPopup> Show(int round) { return ShowWithParams<RoundTransitionPopup>(kPopupName, {round}); }

  void SetParams(const kivra::Params& params) override { round = kivra::ParamAt<int>(params, 0); }

 private:
  void OnShow() override;
  void OnWillHide() override { ads->SetActive(false); }

  int round = 0;
};

}  // namespace Brevano
