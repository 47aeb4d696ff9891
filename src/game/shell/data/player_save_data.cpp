/*
 * Keeps the player's local record: every change made through `Edit` marks it dirty for the next
 * save. A fresh record gets day one, a random avatar and a generated name.
 */
#include "game/shell/data/player_save_data.h"

#include "engine/text/utf8.h"
#include "game/shell/utility_handler.h"

PlayerSaveData& PlayerSaveData::Edit() {
  PlayerSaveData& record = *Ins();
  record.dirty = true;
  return record;
}

void PlayerSaveData::Rename(std::string_view name) { Edit().userID = Utf8::Cut(name, kLongestName); }

void PlayerSaveData::ChooseAvatar(int index) {
  PlayerSaveData& record = Edit();
  record.randomAvatar = index;
  record.avatarChosen = true;
}

void PlayerSaveData::Fields(Archive& a) {
  a("lastPlayedDate", lastPlayedDate)("totalPlayDay", totalPlayDay);
  a("watchAdsItem", watchAdsItem)("watchAdsItemCount", watchAdsItemCount);
  a("isRated", isRated)("selectedModelIndex", selectedModelIndex)("tutorialStep", tutorialStep);
  a("gameSpeedSeting", gameSpeedSeting)("userID", userID)("randomAvatar", randomAvatar)("isVip", isVip);
  a("avatarChosen", avatarChosen);
}

void PlayerSaveData::OnInit() {
  BaseUserData::OnInit();
  Init();
}

void PlayerSaveData::Init() {
  lastPlayedDate = Calendar::UtcNow();
  totalPlayDay = 1;
  watchAdsItemCount.emplace();
  // A record that already has a name keeps it, along with its avatar.
  if (!userID.empty()) return;
  randomAvatar = Random::Range(0, kAvatarCount);
  userID = Format("User{0}", UtilityHandler::GetRandomUserIDCode());
}

void PlayerSaveData::OnLoad() {
  BaseUserData::OnLoad();
  const DateTime now = Calendar::UtcNow();
  // A day counts only after more than 24 hours: last counted Monday 10:00, Tuesday 09:00 adds
  // nothing, Tuesday 10:01 adds one. Five days away also add just one.
  if (now <= lastPlayedDate.AddDays(1)) return;
  ++totalPlayDay;
  lastPlayedDate = now;
  dirty = true;
}
