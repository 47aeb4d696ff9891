#include "app/boot/hand_over_progress.h"

#include "features/gatcha/user_gatcha.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "support/game_test.h"

namespace kivra {
namespace {

class DeviceProgress : public GameTest {};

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
  for (const Made& each : made) {
    SCOPED_TRACE(each.what);
    LocalData::DeleteAll();
    Restart();
    const Json fresh = app::DeviceProgress();
    EXPECT_FALSE(app::HasProgress(fresh)) << fresh.Dump();
    each.make();
    // As a shelf's note keeps it.
    const Json progress = Json::Parse(app::DeviceProgress().Dump());
    EXPECT_TRUE(app::HasProgress(progress)) << progress.Dump();
  }
}

}  // namespace
}  // namespace kivra
