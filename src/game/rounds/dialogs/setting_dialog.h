#pragma once

#include "engine/render/text.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/dialogs/settings_screen.h"

/// The rounds mode's settings. The name, the avatar and play-again are offered only during a game.
class SettingDialog final : public SettingsScreen {
 public:
  static constexpr const char* kPopupName = "SettingDialog";

  Ref<Button> buttonPlayAgain;
  Ref<Text> txtSpeed;

  /// `preNativeIdx` is the advertisement that `Close` brings back.
  static Ref<SettingDialog> Show(int preNativeIdx);

  /// The new speed takes effect when the dialog hides.
  void OnChangeSpeed();
  void PlayAgain();
  void Close();
  void ShowNative() override;

  void SetParams(const kivra::Params& params) override;

 private:
  Button& LeaveButton() const override { return *buttonPlayAgain; }
  void OnShow() override;
  void OnWillHide() override;
  void OnHide() override;
  void ShowSpeed();
  void GiveUpGame();

  int prevAdsIndex = UIAdsManager::kNoSlot;
};
