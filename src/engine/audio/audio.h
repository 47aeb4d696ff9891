#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/object.h"
#include "engine/base/signal.h"

namespace engine {

class Archive;
class Speaker;
struct Voice;

struct AudioClip {
  /// Its path under assets/sounds, without the extension: "Sfx/buttonClick".
  std::string name;
  /// In seconds.
  float length = 0;

  void Fields(Archive& a);
};

/// A named sound of a database ("Sfx" or "Music"). Its clips take turns; the database leaves out one that has none.
struct SoundEntry {
  std::string database;
  std::string name;
  std::string group;
  bool loop = false;
  std::vector<AudioClip> clips;

  void Fields(Archive& a);
};

struct Playback {
  /// The mixer group, whose volume parameter has the same name. In an unknown one a sound plays at full volume.
  std::string group = "sfx";
  /// From 0 to 1.
  float volume = 1;
  /// 2 is an octave up and twice as fast.
  float pitch = 1;
  bool loop = false;
};

/// One sound while it plays. A `Ref` to it tests false once it has ended or been stopped, and tweens that it owns end.
class SoundController final : public Object {
 public:
  SoundController(std::uint64_t id, AudioClip clip, Playback playback, std::string soundName);

  /// Called once, when the sound ends or is stopped.
  Callback<> onStopped;

  void Stop();

  float Volume() const { return playback.volume; }
  void SetVolume(float volume) { playback.volume = volume; }
  bool IsLooping() const { return playback.loop; }
  void SetLoop(bool loop) { playback.loop = loop; }
  bool IsPaused() const { return paused; }
  void SetPaused(bool pause) { paused = pause; }

  /// The entry's name, or the clip's when a clip was played directly.
  const std::string& SoundName() const { return soundName; }
  const AudioClip& Clip() const { return clip; }
  const std::string& Group() const { return playback.group; }

 private:
  friend class Audio;

  /// Plays another sound in this one's place once it has stopped.
  void Replay(std::uint64_t nextId, const AudioClip& nextClip, Playback nextPlayback, std::string_view name);
  void Advance(double seconds);

  std::uint64_t id;
  AudioClip clip;
  Playback playback;
  std::string soundName;
  double position = 0;
  bool paused = false;
  bool stopped = false;
};

/// Plays sounds: `Service<Audio>().Play("Sfx", "buttonClick")`.
///
/// Sounds run on unscaled time, so they begin and end on the same frames whether or not there is a device to hear them
/// on. One is first heard at the end of the frame, so its volume and loop may still be set after `Play`.
class Audio {
  struct NamesHash {
    std::size_t operator()(const std::pair<std::string_view, std::string_view>& names) const {
      const std::hash<std::string_view> hash;
      return hash(names.first) * 31 + hash(names.second);
    }
  };

 public:
  static constexpr float kSilentDecibels = -80;

  Audio();
  ~Audio();

  /// Null when the database has no such sound.
  const SoundEntry* Find(std::string_view database, std::string_view name);
  std::optional<AudioClip> FindClip(std::string_view name);

  /// Plays the entry in its own group, looping if it is music. An unknown name logs a warning and gives nothing.
  Ref<SoundController> Play(std::string_view database, std::string_view name);
  Ref<SoundController> Play(const AudioClip& clip, Playback playback = {});

  /// The volume of the mixer group "music", "sfx" or "ingame-sfx" in dB: 0 is full and `kSilentDecibels` is silent.
  /// Any other parameter reads 0 and ignores writes.
  float GetVolume(std::string_view parameter) const;
  void SetVolume(std::string_view parameter, float decibels);

  /// Holds every sound where it is, also those that start meanwhile.
  void SetPaused(bool pause) { paused = pause; }
  bool IsPaused() const { return paused; }

  /// Oldest first.
  std::vector<Ref<SoundController>> Playing() const;
  bool IsPlaying(std::string_view soundName) const;
  /// Raised for every sound that starts.
  Signal<const SoundController&> onStarted;

  /// For the application: at the end of each frame, and when it is paused.
  void Update();

 private:
  const std::vector<SoundEntry>& Entries();
  Ref<SoundController> Start(const AudioClip& clip, Playback playback, std::string_view soundName);
  float GainOf(const SoundController& sound) const;
  void FeedSpeaker(bool held);

  std::optional<std::vector<SoundEntry>> entries;
  /// By database and name, the first entry of those names. A pile of balls asks for a sound at every touch.
  std::unordered_map<std::pair<std::string_view, std::string_view>, const SoundEntry*, NamesHash> byNames;
  /// By the entry's place: the clip it plays next.
  std::vector<std::size_t> turns;
  std::map<std::string, float, std::less<>> volumes{{"music", 0}, {"sfx", 0}, {"ingame-sfx", 0}};
  std::vector<std::unique_ptr<SoundController>> sounds;
  /// Sounds stopped before the last update, which the next ones reuse: a pile of balls starts several in a frame.
  std::vector<std::unique_ptr<SoundController>> stopped;
  std::vector<Voice> voices;
  std::unique_ptr<Speaker> speaker;
  std::uint64_t nextId = 0;
  bool paused = false;
};

}  // namespace engine
