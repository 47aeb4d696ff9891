/*
 * Plays music tracks by name and sound effects through a pool of players that grows on demand.
 * PlaySFX takes a free player and starts it; a delayed call later stops it and lists it as free
 * again. An active node marks a player as busy, while the heap of free places may lag behind.
 */
#include "game/shell/sound/sound_manager.h"

namespace {

constexpr int kInitialPlayers = 5;
/// How long a player stays busy after its clip should have ended.
constexpr float kReleaseMargin = 0.1f;

}  // namespace

void MusicItem::OnCreate() {
  if (soundName.empty() && soundyPlayer) soundName = soundyPlayer->soundyData.soundName;
}

void SfxSoundPoolItem::PlaySound(const std::string& soundName) {
  Log::Info("Sound: {0}", soundName);
  soundyPlayer->soundyData.soundName = soundName;
  const SoundEntry* entry = soundyPlayer->soundyData.FindEntry();
  if (!entry) {
    Free();
    return Log::Error("There is no sound effect named \"{0}\"", soundName);
  }

  node->SetActive(true);
  soundyPlayer->Play();
  if (!release) {
    release = {this, [this] {
                 soundyPlayer->Stop();
                 Free();
               }};
  }
  Tween::DelayedCall(entry->clips.front().length + kReleaseMargin, release);
}

void SfxSoundPoolItem::Free() {
  node->SetActive(false);
  // The flag keeps a place from being in the heap twice, however often the player is freed.
  if (pool && !std::exchange(listed, true)) pool->freePlayers.push(place);
}

void SoundManager::OnCreate() {
  for (int i = 0; i < kInitialPlayers; ++i) AddPlayer().Free();
}

SfxSoundPoolItem& SoundManager::AddPlayer() {
  SfxSoundPoolItem& player = *sfxPoolPrefab.Instantiate(sfxPoolTrans).Get<SfxSoundPoolItem>();
  player.pool = this;
  // Must be read before the player is appended, so that it equals its index in `players`.
  player.place = players.size();
  players.emplace_back(player);
  return player;
}

void SoundManager::PlayMusic(std::string_view soundName) {
  for (const Ref<MusicItem>& item : musicItems) {
    if (item->soundName == soundName) item->soundyPlayer->Play();
  }
}

void SoundManager::StopMusic(std::string_view soundName) {
  for (const Ref<MusicItem>& item : musicItems) {
    if (item->soundName == soundName) item->soundyPlayer->Stop();
  }
}

void SoundManager::StopAllMusic() {
  for (const Ref<MusicItem>& item : musicItems) item->soundyPlayer->Stop();
}

void SoundManager::PlaySFX(const std::string& soundName) { TryGetOrCreateSFXPlayer().PlaySound(soundName); }

SfxSoundPoolItem& SoundManager::TryGetOrCreateSFXPlayer() {
  // A chosen player stays on the heap until a later call finds it active and drops it. With 0 to 4
  // free, the first call returns 0; once that plays, the next call pops 0, clears its flag so that
  // it can be listed again, and returns 1.
  for (; !freePlayers.empty(); freePlayers.pop()) {
    SfxSoundPoolItem* player = players[freePlayers.top()].Get();
    if (player && !player->node->IsActiveSelf()) return *player;
    if (player) player->listed = false;
  }
  return AddPlayer();
}
