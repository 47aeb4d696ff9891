/*
 * Plays effects and runs two background tracks. Each Track holds its sound only while started, so
 * that reference doubles as the playing flag.
 */
#include "boardmode/sound/sound_manager.h"

#include "game/shell/data/user_property.h"

namespace Brevano {
namespace {

constexpr std::string_view kEffects = "Sfx";
constexpr double kRepeatSeconds = 0.75;
constexpr float kTrackFadeSeconds = 2.5f;

}  // namespace

Ref<SoundController> SoundManager::PlayOneShot(std::string_view sfxName, bool repeat, bool oneSoundAsOnce) {
  const auto last = soundDict.find(sfxName);
  if (last == soundDict.end()) {
    soundDict.emplace(sfxName, Time::Now());
  } else if (oneSoundAsOnce && Time::Now() - last->second < kRepeatSeconds) {
    // A dropped request leaves the stored time alone: of requests at 0, 0.5 and 0.8 seconds, the
    // first and third play.
    return nullptr;
  } else {
    last->second = Time::Now();
  }

  const Ref<SoundController> sound = Service<Audio>().Play(kEffects, sfxName);
  if (sound) sound->SetLoop(repeat);
  return sound;
}

void SoundManager::PlayOneShot(std::string_view sfxName, float delay) {
  // The name is copied because the caller's view may be gone when the delay ends. This path
  // neither checks nor updates soundDict.
  Tween::DelayedCall(this, delay, [name = std::string(sfxName)] { Service<Audio>().Play(kEffects, name); });
}

void SoundManager::OnDisable() {
  StopBGMusicHome();
  StopBGMusicIngame();
}

void SoundManager::Track::Play() {
  if (sound || !UserProperty::MusicOn()) return;
  sound = Service<Audio>().Play("Music", name);
  if (!sound) return;
  sound->SetVolume(0);
  // The fade keeps its own reference, since Stop empties the one in the Track.
  Tween::Value(sound, 0, kTrackVolume, kTrackFadeSeconds, [track = sound](float volume) { track->SetVolume(volume); });
}

void SoundManager::Track::Stop() {
  if (const Ref<SoundController> playing = std::exchange(sound, nullptr)) playing->Stop();
}

}  // namespace Brevano
