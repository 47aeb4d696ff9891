/*
 * Sets the mixer's volume parameters by name, at once or as a fade. Muting and unmuting both go
 * through `FadeTo`, which moves from the present level to the target and writes through
 * `SetVolume`. Parameters have separate scopes in `fades`, so their fades can run side by side.
 */
#include "core/sound/soundy.h"

#include "core/config/global_config.h"
#include "engine/audio/audio.h"

namespace kivra::Soundy {
namespace {

/// Each parameter's scope owns its fade.
AppLocal<std::map<std::string, Scope>> fades;

void FadeTo(const std::string& volumeParam, float target, float duration) {
  Scope& fade = (*fades)[volumeParam];
  fade.Reset();
  // Holds its own copy of the name, because the tween calls it after `FadeTo` has returned.
  const auto write = [volumeParam](float volume) { SetVolume(volumeParam, volume); };
  // Sound plays on while the game's time stands still, and so must its fades.
  Tween::Value(fade, GetVolume(volumeParam), target, duration, write).Ease(Ease::Linear).Unscaled();
}

}  // namespace

std::string MusicParam() { return GlobalConfig::Ins()->musicParam; }
std::string SfxParam() { return GlobalConfig::Ins()->sfxParam; }
std::string IngameSfxParam() { return GlobalConfig::Ins()->ingameSfxParam; }

void ToMute(const std::string& volumeParam, float duration) { FadeTo(volumeParam, Audio::kSilentDecibels, duration); }
// Ends at 0 decibels, whatever the level was before the mute.
void ToUnmute(const std::string& volumeParam, float duration) { FadeTo(volumeParam, 0, duration); }

void SetVolume(const std::string& volumeParam, float volume) { Service<Audio>().SetVolume(volumeParam, volume); }
float GetVolume(const std::string& volumeParam) { return Service<Audio>().GetVolume(volumeParam); }

}  // namespace kivra::Soundy
