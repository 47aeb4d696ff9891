#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "ui/base_popup.h"

namespace kivra {

/// Says why a sign-in did not happen and offers to try it again; closing it leaves the player at the chooser. It opens
/// at once, outside the queue.
class SignInRetryPopup final : public BasePopup {
 public:
  static constexpr const char* kName = "SignInRetry";
  static Ref<SignInRetryPopup> Show(std::string text, Callback<> retry);

  Ref<Text> infoText;
  Ref<Button> retryButton;
  Ref<Button> backButton;

  void SetParams(const Params& params) override;
  void OnFirstFrame() override;

 private:
  void Retry();

  Callback<> onRetry;
};

}  // namespace kivra
