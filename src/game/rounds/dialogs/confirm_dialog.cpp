/*
 * Asks a question and runs the action that belongs to the answer. `Show` packs the texts and
 * actions by position and `SetParams` reads them by the same positions, so the two must change
 * together. Both answers start hiding the dialog before their action runs, and `Close` runs
 * neither.
 */
#include "game/rounds/dialogs/confirm_dialog.h"

Ref<ConfirmDialog> ConfirmDialog::Show(std::string title, std::string content, Callback<> yes, Callback<> no) {
  return ShowWithParamsAndMethod<ConfirmDialog>(kPopupName, kivra::PopupShowMethod::NO_QUEUE,
                                                {std::move(title), std::move(content), std::move(yes), std::move(no)});
}

void ConfirmDialog::SetParams(const kivra::Params& params) {
  SetTitle(kivra::ParamAt<std::string>(params, 0));
  SetContent(kivra::ParamAt<std::string>(params, 1));
  yesAction = kivra::ParamAt<Callback<>>(params, 2);
  noAction = kivra::ParamAt<Callback<>>(params, 3);

  titleText->node->SetActive(!titleText->GetText().empty());
  yesButton->node->SetActive(true);
  noButton->node->SetActive(static_cast<bool>(noAction));
}

void ConfirmDialog::OnEnable() {
  // Has to be read before `ShowNative` puts up this dialog's own advertisement, since `Close`
  // brings back the one noted here.
  prevAdsIndex = UIAdsManager::Ins()->CheckActiveAds();
  ShowNative();
}

void ConfirmDialog::OnDisable() {
  adsContainer->SetActive(false);
  std::exchange(onHideDialog, nullptr)();
}

void ConfirmDialog::ShowNative() { UIAdsManager::Ins()->ShowInDialog(NATIVES::CONFIRM_SMALL_NATIVE, adsContainer); }

void ConfirmDialog::OnYesClick() {
  Hide();
  yesAction();
}

void ConfirmDialog::OnNoClick() {
  Hide();
  noAction();
}

void ConfirmDialog::Close() {
  UIAdsManager::Ins()->HideAllAds();
  Hide();
  UIAdsManager::Ins()->ShowNativeAds(prevAdsIndex);
}
