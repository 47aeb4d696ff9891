#include "app/boot/hand_over_progress.h"

#include "features/gatcha/user_gatcha.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "support/game_test.h"

namespace kivra {
namespace {

class DeviceProgress : public GameTest {
 protected:
  /// Puts the documents in play on the shelf, as a hand-over to another account does, and answers what it holds.
  static Json Shelve(std::string_view shelf) {
    LocalData::HandOver(shelf, {}, [](std::string_view identifier) {
      return identifier == LocalData::EncodeString(remotedata::CloudOutbox::kName);
    });
    const app::ShelvedProgress shelved = app::ShelfProgress(shelf);
    EXPECT_TRUE(shelved.there && shelved.whole);
    return shelved.progress;
  }
};

/// Something a player makes their own, each alone on a new device.
struct Made {
  const char* what;
  std::function<void()> make;
};

TEST_F(DeviceProgress, CountsEachThingThatAPlayerMakesTheirOwnAndLosesNoneOfItOnTheWayToAShelf) {
  const Made made[] = {
      {"winnings", [] { UserData::SetStat(UserProperty::kMoney, 120.f); }},
      {"a game", [] { UserData::AddStat(UserProperty::kPlayCount, 1); }},
      {"cash", [] { UserCurrency::Get("Cash")->AddValue(5, /*forceSave=*/true); }},
      {"a VIP", [] { UserData::SetStat(UserProperty::kVip, 1); }},
      {"an owed turn", [] { UserGatcha::Ins()->OweTurn({}); }},
      {"a name", [] { PlayerSaveData::Rename("Annie"); }},
      {"an avatar", [] { PlayerSaveData::ChooseAvatar(PlayerSaveData::Ins()->randomAvatar); }},
  };
  const Json fresh = app::DeviceProgress();
  EXPECT_FALSE(app::HasProgress(fresh)) << fresh.Dump();
  // A new player's shelf reads as their documents in play did.
  EXPECT_EQ(Shelve("new").Dump(), fresh.Dump());
  for (const Made& each : made) {
    SCOPED_TRACE(each.what);
    LocalData::DeleteAll();
    Restart();
    each.make();
    const Json progress = app::DeviceProgress();
    EXPECT_TRUE(app::HasProgress(progress)) << progress.Dump();
    // Read back from the shelf's own documents, it is the same.
    const Json shelved = Shelve("ann");
    EXPECT_EQ(shelved.Dump(), progress.Dump());
    EXPECT_TRUE(app::HasProgress(shelved));
  }
}

}  // namespace
}  // namespace kivra
