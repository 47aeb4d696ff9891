/*
 * Keeps playing sounds as timed objects and reports them to the speaker at each update. Starting a
 * sound puts a controller into `sounds` and raises `onStarted`; `Update` moves stopped controllers
 * into a list for reuse, feeds the speaker and then advances the positions. A sound ends by its
 * own position, so its end does not depend on a device. The index of sounds is loaded at the first
 * lookup, and the name table points into it, so it must not change afterwards.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/audio/speaker.h"
#include "engine/base/log.h"
#include "engine/data/archive.h"
#include "engine/storage/resources.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// The limits hold for clips played directly; entries of the index play at the default pitch of 1.
// A lower limit above 0 makes sure that a sound moves towards its end.
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4;

}  // namespace

void AudioClip::Fields(Archive& a) { a("name", name)("length", length); }

void SoundEntry::Fields(Archive& a) {
  a("database", database)("name", name)("group", group)("loop", loop)("clips", clips);
}

SoundController::SoundController(std::uint64_t id, AudioClip clip, Playback playback, std::string soundName)
    : id(id), clip(std::move(clip)), playback(std::move(playback)), soundName(std::move(soundName)) {}

void SoundController::Stop() {
  // Makes a second stop do nothing, even one made inside the callback, so `onStopped` runs once
  // for each sound.
  if (std::exchange(stopped, true)) return;
  // Handles let go at once, so the callback may play the sound again. The object itself stays until the next update.
  StartNewLife();
  // The controller is still in `sounds` and not yet up for reuse, so a sound started by the
  // callback cannot take over this object while the callback runs.
  onStopped();
}

void SoundController::Replay(std::uint64_t nextId, const AudioClip& nextClip, Playback nextPlayback,
                             std::string_view name) {
  // Its life began anew when it stopped, so no handle to the last sound reaches this one.
  id = nextId;
  clip = nextClip;
  playback = std::move(nextPlayback);
  soundName = name;
  // Besides restarting the clip, 0 marks the voice as fresh when the speaker is next fed.
  position = 0;
  paused = false;
  stopped = false;
}

void SoundController::Advance(double seconds) {
  if (stopped || paused) return;
  // Counted in seconds of the clip, not of real time: at pitch 2 a clip of 3 s is over after 1.5
  // s.
  position += seconds * playback.pitch;
  if (position < clip.length) return;
  if (playback.loop) {
    // Keeps the overshoot, so that a loop does not drift: 2.01 s into a clip of 2 s goes on at
    // 0.01 s.
    position -= clip.length;
  } else {
    Stop();
  }
}

// Defined here because the members hold `Speaker` and `Voice`, which the header just declares;
// destroying them needs the full types.
Audio::Audio() = default;
Audio::~Audio() = default;

const SoundEntry* Audio::Find(std::string_view database, std::string_view name) {
  // Called for its effect: it loads the index and fills `byNames`, which is empty until then.
  Entries();
  const auto found = byNames.find({database, name});
  return found == byNames.end() ? nullptr : found->second;
}

std::optional<AudioClip> Audio::FindClip(std::string_view name) {
  for (const SoundEntry& entry : Entries()) {
    const auto clip = std::ranges::find(entry.clips, name, &AudioClip::name);
    if (clip != entry.clips.end()) return *clip;
  }
  return std::nullopt;
}

Ref<SoundController> Audio::Play(std::string_view database, std::string_view name) {
  const SoundEntry* entry = Find(database, name);
  if (!entry) {
    Log::Warning("The sound database \"{}\" has no \"{}\"; add a recipe to assets/sounds", database, name);
    return nullptr;
  }
  // `entry` points into the vector of entries, so the difference of the pointers is its index,
  // which `turns` shares.
  std::size_t& turn = turns[static_cast<std::size_t>(entry - entries->data())];
  // With three clips the turns go 0, 1, 2, 0. The remainder needs at least one clip, which
  // `Entries` ensures by leaving out entries without any.
  const AudioClip& clip = entry->clips[turn++ % entry->clips.size()];
  return Start(clip, {.group = entry->group, .loop = entry->loop}, entry->name);
}

Ref<SoundController> Audio::Play(const AudioClip& clip, Playback playback) {
  playback.pitch = std::clamp(playback.pitch, kLowestPitch, kHighestPitch);
  return Start(clip, std::move(playback), clip.name);
}

float Audio::GetVolume(std::string_view parameter) const {
  const auto volume = volumes.find(parameter);
  return volume == volumes.end() ? 0 : volume->second;
}

void Audio::SetVolume(std::string_view parameter, float decibels) {
  if (const auto volume = volumes.find(parameter); volume != volumes.end()) volume->second = decibels;
}

std::vector<Ref<SoundController>> Audio::Playing() const {
  std::vector<Ref<SoundController>> playing;
  for (const auto& sound : sounds) {
    if (!sound->stopped) playing.emplace_back(*sound);
  }
  return playing;
}

bool Audio::IsPlaying(std::string_view soundName) const {
  return std::ranges::any_of(sounds,
                             [&](const auto& sound) { return !sound->stopped && sound->soundName == soundName; });
}

void Audio::Update() {
  const Application& application = Application::Current();
  const bool held = paused || application.IsPaused();
  std::size_t playing = 0;
  for (auto& sound : sounds) {
    if (!sound->stopped) {
      // Moves the playing sounds to the front in their order, and the emptied places to the back,
      // where the resize drops them. If the first of A, B and C has stopped, B and C end up in
      // places 0 and 1.
      std::swap(sounds[playing++], sound);
      continue;
    }
    // Let go of what the callback holds, as when the sound was freed here.
    sound->onStopped = nullptr;
    stopped.push_back(std::move(sound));
  }
  sounds.resize(playing);
  // Fed before the positions advance, so that a new sound is reported at position 0. It is fed
  // while held too, as that is how the speaker learns of the pause.
  if (!application.Options().stepped) FeedSpeaker(held);
  if (held) return;
  // By index, because a stop callback may start sounds; those wait for the next frame.
  for (std::size_t i = 0, count = sounds.size(); i < count; ++i) sounds[i]->Advance(Time::UnscaledDelta());
}

const std::vector<SoundEntry>& Audio::Entries() {
  if (entries) return *entries;
  entries = Resources::Load<std::vector<SoundEntry>>("sounds/index");
  // A sound without a clip cannot play, nor say how long it lasts; the others still can.
  std::erase_if(*entries, [](const SoundEntry& entry) {
    if (!entry.clips.empty()) return false;
    Log::Error(
        "The sound \"{}\" of \"{}\" in sounds/index has no clip and is left out; give its recipe in "
        "assets/sounds a clip",
        entry.name, entry.database);
    return true;
  });
  // Comes after the erasing, which moves entries and would leave these pointers and the string
  // views in the keys pointing at the wrong ones. `try_emplace` keeps the first of two entries
  // with the same names.
  for (const SoundEntry& entry : *entries) byNames.try_emplace({entry.database, entry.name}, &entry);
  turns.assign(entries->size(), 0);
  return *entries;
}

Ref<SoundController> Audio::Start(const AudioClip& clip, Playback playback, std::string_view soundName) {
  if (stopped.empty()) {
    sounds.push_back(std::make_unique<SoundController>(nextId++, clip, std::move(playback), std::string(soundName)));
  } else {
    // The id is new even when the object is reused, so the speaker can tell this sound from the
    // one before.
    sounds.push_back(std::move(stopped.back()));
    stopped.pop_back();
    sounds.back()->Replay(nextId++, clip, std::move(playback), soundName);
  }
  // Taken before the signal, because a listener may start another sound and `sounds.back()` would
  // then be that one. If a listener stops this sound, the caller gets a reference that tests
  // false.
  const Ref<SoundController> sound = *sounds.back();
  onStarted.Raise(*sound);
  return sound;
}

float Audio::GainOf(const SoundController& sound) const {
  const float decibels = GetVolume(sound.Group());
  // At -80 dB the formula would still give 0.0001; this makes it true silence.
  if (decibels <= kSilentDecibels) return 0;
  // 20 dB less is a tenth of the amplitude: a volume of 0.5 in a group at -20 dB gives 0.05. The
  // upper limit keeps a group set above 0 dB from exceeding full gain.
  return std::clamp(sound.Volume() * std::pow(10.f, decibels / 20), 0.f, 1.f);
}

void Audio::FeedSpeaker(bool held) {
  // Created at the first feed, so stepped mode, which never feeds it, opens none.
  if (!speaker) speaker = std::make_unique<Speaker>();
  voices.clear();
  for (const auto& sound : sounds) {
    voices.push_back({.id = sound->id,
                      .clip = sound->clip.name,
                      .gain = GainOf(*sound),
                      .pitch = sound->playback.pitch,
                      .loop = sound->IsLooping(),
                      .paused = held || sound->paused,
                      .fresh = sound->position == 0});
  }
  speaker->Follow(voices);
}

}  // namespace engine
