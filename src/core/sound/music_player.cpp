/*
 * Keeps one piece of music playing for the whole application. The `NowPlaying` service is shared
 * by the players, so one can stop or replace what another started.
 */
#include "core/sound/music_player.h"

namespace kivra {
namespace {

struct NowPlaying {
  std::optional<SoundyData> playingMusicData;
  Ref<SoundController> playingMusicController;
};

Tween FadeVolume(SoundController& music, float from, float to, float seconds) {
  Tween::KillAll(music);
  music.SetVolume(from);
  const auto write = [&music](float volume) { music.SetVolume(volume); };
  return Tween::Value(music, from, to, seconds, write).Ease(Ease::Linear).Unscaled();
}

}  // namespace

void MusicPlayer::Play() {
  NowPlaying& now = Service<NowPlaying>();
  if (now.playingMusicData && now.playingMusicData->Id() == musicData.Id()) return;

  // Must come before the new record is stored: `Stop` empties `NowPlaying` and would otherwise
  // stop the new music.
  Stop(playWithFading);
  const Ref<SoundController> music = PlayEntry(musicData);
  now = {musicData, music};
  // The target volume is read as an argument, before `FadeVolume` sets the volume to 0.
  if (music && playWithFading) FadeVolume(*music, 0, music->Volume(), fadingDuration);
}

void MusicPlayer::Stop(bool withFading) {
  const Ref<SoundController> music = std::exchange(Service<NowPlaying>(), {}).playingMusicController;
  if (!music) return;
  if (!withFading) return music->Stop();
  // Starts from the present volume, so cutting into a fade-in makes no jump.
  FadeVolume(*music, music->Volume(), 0, fadingDuration).OnComplete(music, [music] { music->Stop(); });
}

}  // namespace kivra
