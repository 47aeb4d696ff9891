#pragma once

#include "ui/base_popup.h"

/// Covers the screen while a purchase is under way, for a minute at most.
class IAPLoadingPopup final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "IAPLoading";

  static Ref<IAPLoadingPopup> Show();

 private:
  void OnShow() override;
};
