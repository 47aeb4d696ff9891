#pragma once

#include <cstddef>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "core/sound/soundy_player.h"

/// One track that `SoundManager` plays and stops by name.
class MusicItem final : public Component {
 public:
  /// The name of the player's sound unless it is set.
  std::string soundName;
  Ref<kivra::SoundyPlayer> soundyPlayer;

  void OnCreate() override;
};

class SoundManager;

/// A player of effects, which is busy while its node is active.
class SfxSoundPoolItem final : public Component {
 public:
  Ref<kivra::SoundyPlayer> soundyPlayer;

  /// Frees itself shortly after the sound has ended. An unknown name is logged and leaves it free.
  void PlaySound(const std::string& soundName);

 private:
  friend SoundManager;

  void Free();

  /// Made once and handed to each sound's delayed call.
  Callback<> release;
  Ref<SoundManager> pool;
  /// Among the pool's players.
  std::size_t place = 0;
  /// Among the pool's free players.
  bool listed = false;
};

/// The music and effects of the rounds mode and the shell.
class SoundManager final : public kivra::SingletonMono<SoundManager> {
 public:
  std::vector<Ref<MusicItem>> musicItems;
  /// Its children are the effect players.
  Ref<Node> sfxPoolTrans;
  Template sfxPoolPrefab;

  /// A track that is playing already plays on.
  void PlayMusic(std::string_view soundName);
  void StopMusic(std::string_view soundName);
  void StopAllMusic();

  void PlaySFX(const std::string& soundName);
  /// The pool grows when every player is busy.
  SfxSoundPoolItem& TryGetOrCreateSFXPlayer();

  void OnCreate() override;

 private:
  friend SfxSoundPoolItem;

  SfxSoundPoolItem& AddPlayer();

  /// The players in the order of `sfxPoolTrans`'s children, of which the first free one plays. A pile of balls keeps
  /// hundreds busy, so the free ones are listed by their places, those taken since left to be passed over.
  std::vector<Ref<SfxSoundPoolItem>> players;
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freePlayers;
};
