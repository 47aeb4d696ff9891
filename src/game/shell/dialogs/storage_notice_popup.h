#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "ui/base_popup.h"

/// Tells the player that saved progress was lost or cannot be kept.
class StorageNoticePopup final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "StorageNotice";

  Ref<Text> message;
  Ref<Button> CloseButton;

  /// Waits behind any popup that is up.
  static Ref<StorageNoticePopup> Show(std::string message);

  void SetParams(const kivra::Params& params) override;
  void OnEnable() override;
  void OnDisable() override;
};
