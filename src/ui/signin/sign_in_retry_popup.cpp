/*
 * Carries a message and a retry callback through the popup's parameters to its label and its retry
 * button.
 */
#include "ui/signin/sign_in_retry_popup.h"

namespace kivra {

Ref<SignInRetryPopup> SignInRetryPopup::Show(std::string text, Callback<> retry) {
  return ShowWithParamsAndMethod<SignInRetryPopup>(kName, PopupShowMethod::NO_QUEUE,
                                                   {std::move(text), std::move(retry)});
}

void SignInRetryPopup::SetParams(const Params& params) {
  BasePopup::SetParams(params);
  infoText->SetText(ParamAt<std::string>(params, 0));
  onRetry = ParamAt<Callback<>>(params, 1);
}

void SignInRetryPopup::OnFirstFrame() {
  retryButton->onClick.Connect(this, &SignInRetryPopup::Retry);
  backButton->onClick.Connect(this, &SignInRetryPopup::Hide);
}

void SignInRetryPopup::Retry() {
  Hide();
  // The field is emptied before the callback runs, so the popup no longer holds it while the new
  // attempt starts.
  std::exchange(onRetry, nullptr)();
}

}  // namespace kivra
