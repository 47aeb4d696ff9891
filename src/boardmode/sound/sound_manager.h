#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "engine/audio/audio.h"

namespace Brevano {

/// The effects and the two background tracks of the board-and-case mode. The tracks stop when the mode is left.
class SoundManager final : public kivra::SingletonMono<SoundManager> {
 public:
  /// Both background tracks play at this volume.
  static constexpr float kTrackVolume = 0.5f;

  /// With `repeat` the effect loops until the caller stops it. With `oneSoundAsOnce` it is left out, and nothing is
  /// returned, when it was last played a moment ago.
  Ref<SoundController> PlayOneShot(std::string_view sfxName, bool repeat = false, bool oneSoundAsOnce = false);
  /// After `delay` seconds of unscaled time.
  void PlayOneShot(std::string_view sfxName, float delay);

  void PlayBGMusicHome() { bgSoundHome.Play(); }
  void StopBGMusicHome() { bgSoundHome.Stop(); }
  void PlayBGMusicIngame() { bgSoundIngame.Play(); }
  void StopBGMusicIngame() { bgSoundIngame.Stop(); }
  bool isPlayingBGHome() const { return static_cast<bool>(bgSoundHome.sound); }
  bool isPlayingBGIngame() const { return static_cast<bool>(bgSoundIngame.sound); }

  void OnDisable() override;

 private:
  struct Track {
    const char* name;
    Ref<SoundController> sound;

    /// Fades in, unless it is playing or music is off.
    void Play();
    void Stop();
  };

  Track bgSoundHome{"Board Home"};
  Track bgSoundIngame{"Board Ingame"};
  /// The game time at which each effect was last played.
  std::map<std::string, double, std::less<>> soundDict;
};

/// Plays an effect once.
inline void PlaySfx(std::string_view sfxName) { SoundManager::Ins()->PlayOneShot(sfxName); }

}  // namespace Brevano
