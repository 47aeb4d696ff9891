/*
 * Starts a sixty-second timer at each show, which hides the popup if nothing else has.
 */
#include "game/shell/dialogs/iap_loading_popup.h"

Ref<IAPLoadingPopup> IAPLoadingPopup::Show() { return BasePopup::Show<IAPLoadingPopup>(kPopupName); }

void IAPLoadingPopup::OnShow() {
  constexpr float kLongestWait = 60;
  BasePopup::OnShow();
  Tween::DelayedCall(this, kLongestWait, [this] { Hide(); });
}
