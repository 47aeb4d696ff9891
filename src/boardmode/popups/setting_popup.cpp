/*
 * Adds a way home and a delayed advertisement to the shared settings screen. The pending
 * advertisement is kept as a tween, so that hiding the popup or asking to quit can cancel it. The
 * quit question opens over the settings, and its answer leads to QuitGame or back through
 * ShowNative.
 */
#include "boardmode/popups/setting_popup.h"

#include "boardmode/popups/confirmation_popup.h"
#include "game/shell/ads/vip_ads.h"

namespace Brevano {

Ref<SettingPopup> SettingPopup::Show(bool isIngame) {
  return ShowWithParamsAndMethod<SettingPopup>(kPopupName, kivra::PopupShowMethod::NO_QUEUE, {isIngame});
}

void SettingPopup::OnShow() {
  constexpr float kAdsDelay = 2;
  SettingsScreen::OnShow();
  buttonHome->node->SetActive(isIngame);
  goAvatar->SetActive(false);
  goUser->SetActive(true);
  showAdsTween = Tween::DelayedCall(this, kAdsDelay, [this] { VipAds::ShowUnlessVip(*adsContainer); });
}

void SettingPopup::OnWillHide() {
  SettingsScreen::OnWillHide();
  // Closed within two seconds, the popup would otherwise still get its advertisement.
  showAdsTween.Kill();
}

void SettingPopup::ShowNative() {
  DelayButtonInteractable();
  // Switched off first, it asks for its advertisement again after the avatar picker has had it.
  VipAds::ShowUnlessVip(adsContainer->SetActive(false));
}

void SettingPopup::BackToHome() {
  showAdsTween.Kill();
  DelayButtonInteractable();
  adsContainer->SetActive(false);
  ConfirmationPopup::ShowTwoBtnNoQueue("QUIT GAME?", "DO YOU WANT TO GO BACK TO THE HOME SCREEN?", "YES",
                                       {this, &SettingPopup::QuitGame}, "NO", {this, &SettingPopup::ShowNative})
      ->onHide.Connect(this, &SettingPopup::DelayButtonInteractable);
}

void SettingPopup::QuitGame() {
  gameEventSO->OnBackToHome.Raise();
  Popups::HideAll();
}

}  // namespace Brevano
