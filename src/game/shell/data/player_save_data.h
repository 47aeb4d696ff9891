#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playerdata/local_data.h"

/// What only this game saves about the player. Read it through `Ins()` and change it through `Edit()`.
class PlayerSaveData final : public kivra::BaseUserData {
 public:
  static constexpr std::string_view kName = "PlayerSaveData";
  static constexpr int kAvatarCount = 15;
  /// In characters.
  static constexpr int kLongestName = 7;

  static Ref<PlayerSaveData> Ins() { return kivra::LocalData::Get<PlayerSaveData>(); }
  /// The record, marked for the next save: `PlayerSaveData::Edit().isRated = true`.
  static PlayerSaveData& Edit();

  /// When `totalPlayDay` last rose, in UTC.
  DateTime lastPlayedDate;
  int totalPlayDay = 0;
  std::optional<std::vector<std::string>> watchAdsItem;
  std::optional<std::vector<int>> watchAdsItemCount;
  /// The player has been asked for a rating.
  bool isRated = false;
  int selectedModelIndex = 0;
  /// How many of the rounds mode's tutorials have been seen.
  int tutorialStep = 0;
  /// The time scale of a game: 1 or 2.
  int gameSpeedSeting = 1;
  /// The name that both modes show.
  std::string userID;
  /// The avatar's index.
  int randomAvatar = 1;
  /// The player chose the avatar, which a new player is given at random.
  bool avatarChosen = false;
  /// Only stored: `UserProperty::Vip` decides.
  bool isVip = false;

  /// Takes a name that the player typed, cut to `kLongestName`.
  static void Rename(std::string_view name);
  static void ChooseAvatar(int index);
  void InitWeaponSaveData() {}

  void Fields(Archive& a) override;

 private:
  void OnInit() override;
  void OnLoad() override;
  void Init();
};
