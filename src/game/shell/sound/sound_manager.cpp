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
  node->SetActive(entry != nullptr);
  if (!entry) return Log::Error("There is no sound effect named \"{0}\"", soundName);

  soundyPlayer->Play();
  Tween::DelayedCall(this, entry->clips.front().length + kReleaseMargin, [this] {
    soundyPlayer->Stop();
    node->SetActive(false);
  });
}

void SoundManager::OnCreate() {
  for (int i = 0; i < kInitialPlayers; ++i) sfxPoolPrefab.Instantiate(sfxPoolTrans).SetActive(false);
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
  for (const auto& member : sfxPoolTrans->ChildrenInPlace()) {
    if (member->IsActiveSelf()) continue;
    if (const Ref<SfxSoundPoolItem> player = member->Get<SfxSoundPoolItem>()) return *player;
  }
  return *sfxPoolPrefab.Instantiate(sfxPoolTrans).Get<SfxSoundPoolItem>();
}
