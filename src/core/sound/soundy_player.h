#pragma once

#include <string>

#include "core/sound/entry_player.h"

namespace kivra {

/// Plays one sound entry, one at a time.
class SoundyPlayer final : public EntryPlayer {
 public:
  SoundyData soundyData;
  /// After a start, no single-channel player starts the same sound for `skipDuration` seconds of game time.
  bool singleChannel = false;
  float skipDuration = 0.1f;

  /// Does nothing while this player's last sound is still playing.
  void Play() override;
  void Stop();

  /// Worked out once, so it does not follow later changes of `soundyData`.
  const std::string& Id();
  /// Tests false unless the sound is playing.
  Ref<SoundController> Controller() const { return soundController; }

 private:
  Ref<SoundController> soundController;
  std::string id;
};

}  // namespace kivra
