#pragma once

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_input.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "ui/base_popup.h"
#include "ui/widgets/switcher.h"

/// The rounds mode's settings. The name, the avatar and play-again are offered only during a game.
class SettingDialog final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "SettingDialog";

  Ref<Button> buttonChooseAvatar;
  Ref<Button> buttonPlayAgain;
  Ref<Text> txtSpeed;
  Ref<Image> avatar;
  Ref<TextInput> inputField;
  Ref<Node> goSpeed, goAvatar, goUser;
  Ref<Node> adsContainer;
  Ref<kivra::UISwitcher> soundSwitcher;

  /// `preNativeIdx` is the advertisement that `Close` brings back.
  static Ref<SettingDialog> Show(int preNativeIdx);

  /// The new speed takes effect when the dialog hides.
  void OnChangeSpeed();
  void OnChangeName();
  void SelectAvatar();
  void PlayAgain();
  void Close();
  void ShowNative();
  void DelayButtonInteractable();
  void UISoundUpdate();
  void SoundChange_Click();
  void OpenPrivacyLink();

  void OnCreate() override;
  void SetParams(const kivra::Params& params) override;

 private:
  void OnShow() override;
  void OnWillHide() override;
  void OnHide() override;
  void OnChooseAvatar(int avatarIdx);
  void ShowSpeed();
  void GiveUpGame();

  int prevAdsIndex = UIAdsManager::kNoSlot;
};
