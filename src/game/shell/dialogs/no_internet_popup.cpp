#include "game/shell/dialogs/no_internet_popup.h"

#include "core/internet_connection_watcher.h"

namespace Brevano {

Ref<NoInternetPopup> NoInternetPopup::Show() {
  // One that is on its way out cannot stand for a connection that has just been lost again.
  if (!*Ins || (*Ins)->UIPopup().IsHiding())
    *Ins = BasePopup::Show<NoInternetPopup>(kPopupName, kivra::PopupShowMethod::NO_QUEUE);
  return *Ins;
}

void NoInternetPopup::Dismiss() {
  if (*Ins) (*Ins)->Hide();
}

void NoInternetPopup::OnEnable() { CloseButton->onClick.Connect(this, &NoInternetPopup::OnCloseClicked); }

void NoInternetPopup::OnDisable() { CloseButton->onClick.Disconnect(this, &NoInternetPopup::OnCloseClicked); }

void NoInternetPopup::OnLateFrame() { node->SetAsLastSibling(); }

void NoInternetPopup::OnHide() {
  BasePopup::OnHide();
  if (Ins->Get() == this) *Ins = nullptr;
}

void NoInternetPopup::OnCloseClicked() {
  if (kivra::InternetConnectionWatcher::Ins()->HaveInternet()) Hide();
}

}  // namespace Brevano
