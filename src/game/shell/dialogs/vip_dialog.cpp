/*
 * Offers VIP and watches the VIP stat, so that the dialog closes whichever way the status arrives.
 */
#include "game/shell/dialogs/vip_dialog.h"

#include "game/shell/data/user_property.h"
#include "tracking/tracking_manager.h"

Ref<VipDialog> VipDialog::Show() { return BasePopup::Show<VipDialog>(kPopupName, kivra::PopupShowMethod::NO_QUEUE); }

void VipDialog::OnCreate() {
  BasePopup::OnCreate();
  restoreBtn->SetActive(false);
  const auto leaveIfVip = [this](kivra::BaseUserData&) {
    if (UserProperty::Vip() != 0) Hide();
  };
  // Without an immediate call, the dialog stays open for a player who is already a VIP until the
  // stat next notifies.
  UserProperty::Subscribe(std::to_string(UserProperty::kVip), {this, leaveIfVip}, /*notify=*/false);
}

void VipDialog::OnBuyVip() { kivra::tracking::TrackingManager::SendEvent("in_app_purchase_vip"); }
