#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "ui/base_popup.h"

/// Asks a question that is answered with yes or no.
class ConfirmDialog final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "ConfirmDialog";

  Ref<Text> titleText, contentText;
  Ref<Button> yesButton, noButton;
  Ref<Node> adsContainer;
  /// Called once, when the dialog has gone.
  Callback<> onHideDialog;

  /// An empty title is left out, and so is the no button without a `no`.
  static Ref<ConfirmDialog> Show(std::string title, std::string content, Callback<> yes, Callback<> no);

  void SetTitle(std::string title) { titleText->SetText(std::move(title)); }
  void SetContent(std::string content) { contentText->SetText(std::move(content)); }

  void OnYesClick();
  void OnNoClick();
  /// Gives no answer, and brings back the advertisement that was showing before.
  void Close();
  void ShowNative();

  void SetParams(const kivra::Params& params) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Callback<> yesAction, noAction;
  int prevAdsIndex = UIAdsManager::kNoSlot;
};
