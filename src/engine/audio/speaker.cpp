#include "engine/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_samples.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int kMixerChannels = 48;
constexpr int kBufferFrames = 512;
constexpr int kStopFadeMilliseconds = 80;
constexpr int kMostCopies = 3;
constexpr Uint64 kSameMomentMilliseconds = 40;

bool OpenDevice() {
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  const bool opened = started && Mix_OpenAudioDevice(ClipSamples::kSampleRate, AUDIO_S16SYS, ClipSamples::kChannels,
                                                     kBufferFrames, nullptr, /*allowed_changes=*/0) == 0;
  if (opened) {
    Mix_AllocateChannels(kMixerChannels);
  } else {
    Log::Info("No audio device, so the game is silent: {}", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SDL_TLSCleanup();  // SDL frees its per-thread data by itself only on threads that it started.
  return opened;
}

int MixerVolume(float gain) { return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)); }

}  // namespace

/// A busy channel of the mixer, and the samples that it reads.
struct Speaker::Channel {
  int index = 0;
  std::uint64_t voice = 0;
  std::string clip;
  Uint64 startedAt = 0;
  ClipSamples samples;
  // Freeing a chunk halts its channel, so it must go before the samples do.
  std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk{nullptr, Mix_FreeChunk};

  void Adjust(const Voice& wanted) const {
    Mix_Volume(index, MixerVolume(wanted.gain));
    if (wanted.paused == (Mix_Paused(index) != 0)) return;
    wanted.paused ? Mix_Pause(index) : Mix_Resume(index);
  }

  /// Cutting a sound off would click. The mixer cannot fade one that is paused or silent, and has no need to.
  void FadeOut() const {
    if (Mix_FadingChannel(index) == MIX_FADING_OUT) return;
    if (Mix_Paused(index) || Mix_FadeOutChannel(index, kStopFadeMilliseconds) == 0) Mix_HaltChannel(index);
  }
};

Speaker::Speaker() : opened(std::async(std::launch::async, OpenDevice)) {}

Speaker::~Speaker() {
  if (!opened.get()) return;
  channels.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Follow(std::span<const Voice> voices) {
  if (!IsOpen()) return;
  Release(voices);
  for (const Voice& voice : voices) {
    const auto channel = std::ranges::find(channels, voice.id, &Channel::voice);
    if (channel != channels.end()) {
      channel->Adjust(voice);
    } else if (!voice.paused && (voice.fresh || voice.loop)) {
      Start(voice);
    }
  }
}

bool Speaker::IsOpen() const {
  return opened.wait_for(std::chrono::seconds(0)) == std::future_status::ready && opened.get();
}

void Speaker::Release(std::span<const Voice> voices) {
  for (const Channel& channel : channels) {
    if (std::ranges::find(voices, channel.voice, &Voice::id) == voices.end()) channel.FadeOut();
  }
  std::erase_if(channels, [](const Channel& channel) { return !Mix_Playing(channel.index); });
}

void Speaker::Start(const Voice& voice) {
  if (channels.size() == kMixerChannels || IsCrowded(voice.clip) || unreadable.contains(voice.clip)) return;
  int index = 0;
  while (std::ranges::find(channels, index, &Channel::index) != channels.end()) ++index;
  const std::string clip(voice.clip);
  try {
    channels.push_back({index, voice.id, clip, SDL_GetTicks64(), ClipSamples(clip, voice.pitch)});
  } catch (const std::exception& error) {
    Log::Error("Cannot play {}: {}", clip, error.what());
    unreadable.insert(clip);
    return;
  }
  Channel& channel = channels.back();
  const std::span bytes = std::as_bytes(channel.samples.Samples());
  // The mixer asks for writable memory but only reads it.
  channel.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::byte*>(bytes.data())), bytes.size()));
  Mix_Volume(index, MixerVolume(voice.gain));
  Mix_PlayChannel(index, channel.chunk.get(), voice.loop ? -1 : 0);
}

/// Copies of one clip add up until they distort, as when many balls land together, and add nothing to hear.
bool Speaker::IsCrowded(std::string_view clip) const {
  int copies = 0;
  for (const Channel& channel : channels) {
    if (channel.clip != clip) continue;
    if (++copies == kMostCopies || SDL_GetTicks64() - channel.startedAt < kSameMomentMilliseconds) return true;
  }
  return false;
}

}  // namespace engine
