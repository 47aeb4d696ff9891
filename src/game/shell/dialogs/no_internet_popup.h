#pragma once

#include "engine/widgets/button.h"
#include "ui/base_popup.h"

namespace Brevano {

/// Stays in front of every other popup until the connection is back.
class NoInternetPopup final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "NoInternet";
  /// The open instance, if any.
  inline static AppLocal<Ref<NoInternetPopup>> Ins;

  Ref<Button> CloseButton;

  /// Opens one unless one is open.
  static Ref<NoInternetPopup> Show();
  static void Dismiss();

  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  void OnHide() override;
  void OnCloseClicked();
};

}  // namespace Brevano
