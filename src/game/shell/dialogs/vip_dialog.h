#pragma once

#include "ui/base_popup.h"

/// The VIP offer. A package button in it makes the purchase, and it leaves once the player is a VIP.
class VipDialog final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "VipDialog";

  Ref<Node> restoreBtn;

  static Ref<VipDialog> Show();

  /// Reports the tap on the buy button.
  void OnBuyVip();

  void OnCreate() override;
};
