#pragma once

#include "engine/render/image.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_input.h"
#include "ui/base_popup.h"
#include "ui/widgets/switcher.h"

/// What the settings of both modes share: the avatar, the name, the sound and the privacy link.
class SettingsScreen : public kivra::BasePopup {
 public:
  Ref<Node> goAvatar, goUser;
  Ref<Button> buttonChooseAvatar;
  Ref<Image> avatar;
  Ref<TextInput> inputField;
  Ref<kivra::UISwitcher> soundSwitcher;
  Ref<Node> adsContainer;

  /// Shows the dialog's advertisement, again whenever the avatar picker has closed.
  virtual void ShowNative() = 0;

  void SelectAvatar();
  void OnChangeName();
  void SoundChange_Click();
  void UISoundUpdate();
  void OpenPrivacyLink();
  /// Blocks the two buttons that open another dialog while the advertisements change over.
  void DelayButtonInteractable();

  void OnCreate() override;

 protected:
  /// The button that gives up the game.
  virtual Button& LeaveButton() const = 0;

  // An override calls these too.
  void OnShow() override;
  void OnWillHide() override;

 private:
  void OnChooseAvatar(int avatarIdx);
  void ShowAvatar(int avatarIdx);
  void SetButtonsInteractable(bool interactable);
};
