/*
 * Shows a picker over the current advertisement, reports the choice as an event, then closes and
 * restores that advertisement.
 */
#include "game/shell/dialogs/avatar_choose_dialog.h"

#include "game/shell/game_event.h"

Ref<AvatarChooseDialog> AvatarChooseDialog::Show() {
  return BasePopup::Show<AvatarChooseDialog>(kPopupName, kivra::PopupShowMethod::NO_QUEUE);
}

void AvatarChooseDialog::OnShow() {
  BasePopup::OnShow();
  // Must be read before `ShowNative` puts up the dialog's own advertisement, or `Close` would
  // bring back the wrong one.
  prevAdsIndex = UIAdsManager::Ins()->CheckActiveAds();
  ShowNative();
}

void AvatarChooseDialog::ShowNative() {
  UIAdsManager::Ins()->ShowInDialog(NATIVES::CHOOSE_AVATAR_SMALL_NATIVE, adsContainer);
}

void AvatarChooseDialog::OnChooseAvatar(Ref<Image> img) {
  // The position is the avatar's index: the third picture raises 2.
  GameEvent::onChooseAvatar->Raise(static_cast<int>(std::ranges::find(avatarList, img) - avatarList.begin()));
  Close();
}

void AvatarChooseDialog::Close() {
  UIAdsManager::Ins()->HideAllAds();
  adsContainer->SetActive(false);
  Hide();
  UIAdsManager::Ins()->ShowNativeAds(prevAdsIndex);
}
