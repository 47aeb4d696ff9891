/*
 * Shows the saved player by comparing with the save data each late frame. A chosen avatar arrives
 * by signal and goes only into that data, where the next comparison finds it.
 */
#include "game/shell/menu/profile_badge.h"

#include "game/shell/data/avatar.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/avatar_choose_dialog.h"
#include "game/shell/game_event.h"

void ProfileBadge::ChooseAvatar() { AvatarChooseDialog::Show(); }

void ProfileBadge::OnCreate() {
  GameEvent::onChooseAvatar->Connect(this, [](int index) { PlayerSaveData::ChooseAvatar(index); });
}

void ProfileBadge::OnLateFrame() {
  const PlayerSaveData& player = *PlayerSaveData::Ins();
  // Starting at -1, the shown index differs from any real one.
  if (shownAvatar != player.randomAvatar) {
    shownAvatar = player.randomAvatar;
    avatar->sprite = Avatar::IconOf(shownAvatar);
  }
  if (nameLabel->GetText() != player.userID) nameLabel->SetText(player.userID);
  crown->SetActive(UserProperty::Vip() != 0);
}
