#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/prelude.h"

namespace kivra {

enum class SoundSource { Database, AudioClip, External };

/// What to play: `{.databaseName = "Sfx", .soundName = "buttonClick"}`, or a clip and its mixer group.
struct SoundyData {
  SoundSource soundSource = SoundSource::Database;
  std::string databaseName;
  std::string soundName;
  AudioClip audioClip;
  std::string outputAudioMixerGroup = "sfx";

  /// The same for entries that play the same sound; empty for an external one.
  std::string Id() const;
  /// The database's record under the present names, or null.
  const SoundEntry* FindEntry() const;
};

/// What the sound and music players share: playback settings, and starting by themselves.
class EntryPlayer : public Component {
 public:
  /// Plays in the first frame, and again at each later activation.
  bool playOnStart = false;
  /// In real seconds.
  float delayOnStart = 0;

  // For clip entries only. The scene is flat, so `spatialBlend` changes nothing that can be heard.
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;

  virtual void Play() = 0;

  void OnFirstFrame() override;
  void OnEnable() override;

 protected:
  Ref<SoundController> PlayEntry(const SoundyData& data) const;

 private:
  Routine PlayOnStart();

  bool initialized = false;
};

}  // namespace kivra
