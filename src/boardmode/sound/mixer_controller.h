#pragma once

#include "core/singleton.h"

namespace Brevano {

/// Applies the player's music and effects switches to the mixer. Volumes are in decibels.
class MixerController final : public kivra::SingletonMono<MixerController> {
 public:
  float soundOff = -80;
  float musicSoundOn = 0;
  float sfxSoundOn = 0;

  void SetGameSound() const;
  /// Stores the switch and starts or stops the in-game track. The mixer is left alone.
  void SetMusicVolume(bool on) const;
  void SetSfxVolume(bool on) const;

  void OnFirstFrame() override;
};

}  // namespace Brevano
