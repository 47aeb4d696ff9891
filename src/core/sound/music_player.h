#pragma once

#include "core/sound/entry_player.h"

namespace kivra {

/// Plays one music entry. Only one music plays at a time across all players.
class MusicPlayer final : public EntryPlayer {
 public:
  MusicPlayer() { playOnStart = true; }

  SoundyData musicData;
  bool playWithFading = true;
  float fadingDuration = 0.5f;

  /// Takes over from the music that plays, unless that is the same one.
  void Play() override;
  /// Stops the music whichever player started it.
  void Stop(bool withFading = true);
};

}  // namespace kivra
