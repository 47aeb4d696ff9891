/*
 * Starts sounds for the players built on it, either on request or by themselves when they become
 * active. Both activation hooks lead through `PlayOnStart` to the derived class's `Play`, which
 * can pass its entry to `PlayEntry`.
 */
#include "core/sound/entry_player.h"

#include "core/config/global_config.h"

namespace kivra {

std::string SoundyData::Id() const {
  if (soundSource == SoundSource::Database) return Format("{0}/{1}", databaseName, soundName);
  // The prefix keeps a clip apart from a database sound: "clip:hit" against "Sfx/hit".
  return soundSource == SoundSource::AudioClip ? "clip:" + audioClip.name : "";
}

const SoundEntry* SoundyData::FindEntry() const { return Service<Audio>().Find(databaseName, soundName); }

void EntryPlayer::OnFirstFrame() {
  initialized = true;
  if (playOnStart) PlayOnStart();
}

// Checked before the routine is made: a pool of sound players is switched on at every sound that it plays.
void EntryPlayer::OnEnable() {
  // Until `OnFirstFrame` has set `initialized` this does nothing, so the first activation does not
  // start the sound twice.
  if (initialized && playOnStart) PlayOnStart();
}

Ref<SoundController> EntryPlayer::PlayEntry(const SoundyData& data) const {
  Audio& audio = Service<Audio>();
  if (data.soundSource == SoundSource::Database) return audio.Play(data.databaseName, data.soundName);
  if (data.soundSource == SoundSource::AudioClip) {
    return audio.Play(data.audioClip, {data.outputAudioMixerGroup, volume, pitch, loop});
  }
  if (GlobalConfig::VerboseLog()) Log::Info("The sound '{}' belongs to an external audio system", data.soundName);
  return nullptr;
}

Routine EntryPlayer::PlayOnStart() {
  if (delayOnStart > 0) co_await RealSeconds(delayOnStart);
  Play();
}

}  // namespace kivra
