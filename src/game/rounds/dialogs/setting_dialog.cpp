/*
 * Keeps time at normal speed while the settings are up and applies the chosen speed as they begin
 * to hide. `settingShowing` is set in `OnShow` and cleared only in `OnHide`, so it also covers the
 * hiding itself. Playing again goes through a `ConfirmDialog`, whose yes leads to `GiveUpGame` and
 * whose no puts this dialog's advertisement back.
 */
#include "game/rounds/dialogs/setting_dialog.h"

#include "game/rounds/dialogs/confirm_dialog.h"
#include "game/rounds/game_manager.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/game_event.h"
#include "game/shell/menu/welcome_view.h"

Ref<SettingDialog> SettingDialog::Show(int preNativeIdx) {
  return ShowWithParamsAndMethod<SettingDialog>(kPopupName, kivra::PopupShowMethod::NO_QUEUE, {preNativeIdx});
}

void SettingDialog::SetParams(const kivra::Params& params) { prevAdsIndex = kivra::ParamAt<int>(params, 0); }

void SettingDialog::OnShow() {
  GameManager& game = *GameManager::Ins();
  // `AddMoneyDialog` reads this flag and ignores taps while it is set.
  game.settingShowing = true;
  Time::SetScale(1);
  game.HideIGPBanner();

  SettingsScreen::OnShow();
  for (const Ref<Node>& each : {Ref<Node>(buttonPlayAgain->node), goAvatar, goUser})
    each->SetActive(game.IsShowFullSetting());
  ShowSpeed();
  ShowNative();
}

void SettingDialog::OnWillHide() {
  SettingsScreen::OnWillHide();
  // Any other scale is somebody else's, such as the standstill under a full-screen advertisement.
  if (Time::Scale() == 1) Time::SetScale(static_cast<float>(PlayerSaveData::Ins()->gameSpeedSeting));
}

void SettingDialog::OnHide() {
  SettingsScreen::OnHide();
  GameManager::Ins()->settingShowing = false;
}

void SettingDialog::OnChangeSpeed() {
  constexpr int kFastest = 2;
  int& speed = PlayerSaveData::Edit().gameSpeedSeting;
  // Steps from 1 to 2 and then back to 1.
  speed = speed < kFastest ? speed + 1 : 1;
  ShowSpeed();
}

void SettingDialog::ShowSpeed() { txtSpeed->SetText(Format("X{0}", PlayerSaveData::Ins()->gameSpeedSeting)); }

void SettingDialog::PlayAgain() {
  DelayButtonInteractable();
  // The question shows an advertisement of its own as it opens, so this one makes way first;
  // `ShowNative` is the no action for that reason.
  adsContainer->SetActive(false);
  const Ref<ConfirmDialog> question = ConfirmDialog::Show(
      "", "DO YOU WANT TO PLAY AGAIN?", {this, &SettingDialog::GiveUpGame}, {this, &SettingDialog::ShowNative});
  question->onHide.Connect(this, &SettingDialog::DelayButtonInteractable);
}

void SettingDialog::GiveUpGame() {
  Time::SetScale(1);
  Hide();
  WelcomeView::Ins()->node->SetActive(true);
  UIAdsManager::Ins()->HideAllAds();
  GameEvent::onContinueGame->Raise();
}

void SettingDialog::Close() {
  // Comes before `ShowNativeAds`, or it would take down the very advertisement that is being
  // brought back.
  UIAdsManager::Ins()->HideAllAds();
  Hide();
  UIAdsManager::Ins()->ShowNativeAds(prevAdsIndex);
}

void SettingDialog::ShowNative() {
  DelayButtonInteractable();
  UIAdsManager::Ins()->ShowInDialog(NATIVES::SETTING_SMALL_NATIVE, adsContainer);
}
