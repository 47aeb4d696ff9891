#include "core/sound/soundy_player.h"

namespace kivra {
namespace {

/// By sound id, the game time until which it may not start again.
AppLocal<std::map<std::string, double>> playingChannels;

}  // namespace

void SoundyPlayer::Play() {
  if (soundController) return;
  if (singleChannel && (*playingChannels)[Id()] > Time::Now()) return;

  soundController = PlayEntry(soundyData);
  if (singleChannel && soundController) (*playingChannels)[Id()] = Time::Now() + skipDuration;
}

void SoundyPlayer::Stop() {
  if (soundController) soundController->Stop();
}

const std::string& SoundyPlayer::Id() {
  if (id.empty()) id = soundyData.Id();
  return id;
}

}  // namespace kivra
