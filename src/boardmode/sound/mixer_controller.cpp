/*
 * Pushes the stored music and effects switches to the mixer on the first frame, and the effects
 * switch again when it changes.
 */
#include "boardmode/sound/mixer_controller.h"

#include "boardmode/sound/sound_manager.h"
#include "core/sound/soundy.h"
#include "game/shell/data/user_property.h"

namespace Brevano {

void MixerController::OnFirstFrame() {
  SingletonMono::OnFirstFrame();
  SetGameSound();
}

void MixerController::SetGameSound() const {
  kivra::Soundy::SetVolume("music", UserProperty::MusicOn() ? musicSoundOn : soundOff);
  kivra::Soundy::SetVolume("sfx", UserProperty::SfxOn() ? sfxSoundOn : soundOff);
}

void MixerController::SetMusicVolume(bool on) const {
  UserProperty::SetMusicOn(on);
  // The switch has to be stored first, because Track::Play reads it and does nothing while music
  // is off.
  on ? SoundManager::Ins()->PlayBGMusicIngame() : SoundManager::Ins()->StopBGMusicIngame();
}

void MixerController::SetSfxVolume(bool on) const {
  UserProperty::SetSfxOn(on);
  SetGameSound();
}

}  // namespace Brevano
