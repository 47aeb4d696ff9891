/*
 * Each click flips a player setting through the subclass's accessors, gives the subclass a chance
 * to react, and then redraws. Music and sound keep their setting in UserData and mute or unmute a
 * volume parameter; haptics just keeps its setting.
 */
#include "ui/widgets/toggles.h"

#include "core/sound/soundy.h"
#include "playerdata/user_data.h"

namespace kivra {
namespace {

void FadeVolume(const std::string& volumeParam, bool on) {
  on ? Soundy::ToUnmute(volumeParam) : Soundy::ToMute(volumeParam);
}

}  // namespace

void UIBaseToggle::OnCreate() { node->Get<Button>()->onClick.Connect(this, &UIBaseToggle::OnClicked); }

void UIBaseToggle::OnClicked() {
  SetValue(!Value());
  // Value() is read again here and in UpdateUI, so the volume and the widgets follow what was
  // stored, not what was asked for.
  OnStateChanged(Value());
  UpdateUI();
}

void UIBaseToggle::UpdateUI() {
  if (progressor) progressor->SetValue(Value() ? 1 : 0);
  if (switcher) switcher->SetOn(Value());
}

bool UIMusicToggle::Value() const { return UserData::MusicOn(); }
void UIMusicToggle::SetValue(bool on) { UserData::SetMusicOn(on); }
void UIMusicToggle::OnStateChanged(bool on) { FadeVolume(Soundy::MusicParam(), on); }

bool UISoundToggle::Value() const { return UserData::SfxOn(); }
void UISoundToggle::SetValue(bool on) { UserData::SetSfxOn(on); }
void UISoundToggle::OnStateChanged(bool on) { FadeVolume(Soundy::SfxParam(), on); }

bool UIHapticToggle::Value() const { return UserData::HapticOn(); }
void UIHapticToggle::SetValue(bool on) { UserData::SetHapticOn(on); }

}  // namespace kivra
