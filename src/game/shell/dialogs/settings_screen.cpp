/*
 * Fills the shared settings from the saved record and the profile at each show, and writes the
 * player's changes straight back to them. The avatar comes in through a game event: the picker
 * raises it before closing, so the choice is stored and drawn first, and the picker's `onHide`
 * then brings back this dialog's advertisement.
 */
#include "game/shell/dialogs/settings_screen.h"

#include "core/config/global_config.h"
#include "core/links.h"
#include "core/sound/soundy.h"
#include "game/shell/data/avatar.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/avatar_choose_dialog.h"
#include "game/shell/game_event.h"

namespace {

constexpr float kBlockSeconds = 1.5f;
constexpr float kSoundFadeSeconds = 0.5f;

}  // namespace

void SettingsScreen::OnCreate() {
  BasePopup::OnCreate();
  GameEvent::onChooseAvatar->Connect(this, &SettingsScreen::OnChooseAvatar);
}

void SettingsScreen::OnShow() {
  BasePopup::OnShow();
  UISoundUpdate();
  inputField->SetValue(PlayerSaveData::Ins()->userID);
  ShowAvatar(PlayerSaveData::Ins()->randomAvatar);
}

void SettingsScreen::OnWillHide() {
  BasePopup::OnWillHide();
  adsContainer->SetActive(false);
}

void SettingsScreen::SelectAvatar() {
  DelayButtonInteractable();
  AvatarChooseDialog::Show()->onHide.Connect(this, &SettingsScreen::ShowNative);
}

void SettingsScreen::OnChooseAvatar(int avatarIdx) {
  PlayerSaveData::ChooseAvatar(avatarIdx);
  ShowAvatar(avatarIdx);
}

/// An avatar that the player does not own leaves the picture as it was.
void SettingsScreen::ShowAvatar(int avatarIdx) {
  if (const std::optional<Sprite> icon = Avatar::OwnedIconOf(avatarIdx)) avatar->sprite = *icon;
}

void SettingsScreen::OnChangeName() {
  PlayerSaveData::Rename(inputField->Value());
  // Shows the name as it was stored: "Alexander" is cut to "Alexand".
  inputField->SetValue(PlayerSaveData::Ins()->userID);
}

void SettingsScreen::SoundChange_Click() {
  using namespace kivra::Soundy;
  UserProperty::SetMusicOn(!UserProperty::MusicOn());
  UserProperty::SetSfxOn(!UserProperty::SfxOn());
  // Read after the switch, so it sees the new state: music that was on is now off, and both
  // channels fade to mute.
  const auto fade = UserProperty::MusicOn() ? ToUnmute : ToMute;
  fade(MusicParam(), kSoundFadeSeconds);
  fade(SfxParam(), kSoundFadeSeconds);
  UISoundUpdate();
}

// The one switch stands for both settings but takes its position from the music alone.
void SettingsScreen::UISoundUpdate() { soundSwitcher->SetOn(UserProperty::MusicOn()); }

void SettingsScreen::OpenPrivacyLink() { kivra::Links::Open(kivra::GlobalConfig::Require().privacyPolicyUrl); }

void SettingsScreen::DelayButtonInteractable() {
  SetButtonsInteractable(false);
  // The buttons come back after 1.5 seconds by timer, whether or not the picker is still open.
  Tween::DelayedCall(this, kBlockSeconds, [this] { SetButtonsInteractable(true); });
}

void SettingsScreen::SetButtonsInteractable(bool interactable) {
  buttonChooseAvatar->interactable = interactable;
  LeaveButton().interactable = interactable;
}
