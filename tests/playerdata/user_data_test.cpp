/*
 * Covers the player's own record: stats that notify observers, login days counted by the device's
 * clock or the server's, and the ids given to new players. LogIn answers whether a new day was
 * counted, which may happen once for a calendar day, however often the game restarts or the server
 * fails. The tests move the calendar, restart or kill the game and then read the record again.
 */
#include "playerdata/player_fixture.h"

namespace kivra {
namespace {

struct Listener final : Object, IObserver {
  std::vector<Scopes> heard;
  void OnNotify(Object&, const Scopes& scopes) override { heard.push_back(scopes); }
};

using UserDataTest = PlayerFixture;

TEST_F(UserDataTest, AStatNotifiesUnderItsIdAndNameAndASafeOneStaysWhole) {
  Listener listener;
  UserData::Ins()->Subscribe(&listener, {"22", "Vip", "Duels"});
  int safeUpdates = 0;
  UserData::Ins()->onSafeStatUpdated.Connect(scope, [&](const StatData&) { ++safeUpdates; });

  EXPECT_TRUE(UserData::SetStat(kVip, 2.9f));
  EXPECT_TRUE(UserData::AddStat("Level", 4));
  UserData::Ins()->FindFeature(kArenaFeature)->Unlock();

  // Vip keeps whole numbers and cuts the fraction off, so 2.9 becomes 2 and not 3.
  EXPECT_EQ(UserData::Stat("Vip"), StatValue(2));
  EXPECT_EQ(UserData::Stat(kLevel), StatValue(5));
  EXPECT_EQ(safeUpdates, 1);
  // The first entry, with all three scopes, comes from subscribing. Setting Vip then notifies
  // under its id and its name together, and unlocking the feature under "Duels". The level is
  // outside these scopes, so its change is not heard.
  EXPECT_EQ(listener.heard, (std::vector<Scopes>{{"22", "Vip", "Duels"}, {"22", "Vip"}, {"Duels"}}));
}

TEST_F(UserDataTest, UnknownPropertiesAreHarmlessButTheWrongKindThrows) {
  EXPECT_FALSE(UserData::SetStat(999, 1) || UserData::AddStat("Luck", 1) || UserData::Time(999));
  EXPECT_EQ(UserData::Stat(999), StatValue(0));
  EXPECT_EQ(UserData::GetStatName(999), "N/A");
  UserData::SetLanguage("Welsh");
  // An unknown language is not stored, and the setting stays empty.
  EXPECT_EQ(UserData::Language(), "");
  EXPECT_THROW(UserData::SetAttr("Name", Sprite("art/none")), std::invalid_argument);
}

/// With the device's clock, and with the server's.
class LoginDays : public PlayerFixture, public testing::WithParamInterface<bool> {
 protected:
  LoginDays() { profile->syncDate = GetParam(); }
};

TEST_P(LoginDays, ThreeDaysAwayCountOnceAndRefillAGrowingCurrency) {
  UserData::SetUserId("ann");
  EXPECT_TRUE(LogIn());
  EXPECT_EQ(UserData::OfflineDay(), 0);
  EXPECT_EQ(UserData::NextDay(), Calendar::Today().AddDays(1));
  Energy().AddValue(-15);
  Seconds(0.1);
  Restart();
  EXPECT_FALSE(LogIn());

  Calendar::Advance(3 * kDay);
  Restart();
  // From here the server's answer takes a moment, and the login must still count the day once.
  Functions().link.latency = 0.1;
  EXPECT_TRUE(LogIn());
  EXPECT_EQ(UserData::LoginDay(), 2);
  // Three days after the last login, the two days in between count as offline, while the login day
  // moves by one, from 1 to 2.
  EXPECT_EQ(UserData::OfflineDay(), 2);
  Energy().UpdateGrow();
  EXPECT_EQ(Energy().Value(), 20);
}

INSTANTIATE_TEST_SUITE_P(Clocks, LoginDays, testing::Bool());

TEST_F(UserDataTest, EveryNewPlayerGetsIdsOfTheirOwn) {
  const auto newPlayer = [&](const char* folder) {
    // The path is extended, not replaced, so each player starts in a folder without the other's
    // save files.
    options.dataFolder /= folder;
    KillAndRestart();
    UserData::CreateOfflineUserIdIfNotExists();
    return std::pair(UserData::UserId(), UserData::ProfileId());
  };
  const auto first = newPlayer("first"), second = newPlayer("second");
  EXPECT_NE(first.first, second.first);
  EXPECT_NE(first.second, second.second);
  EXPECT_EQ(second.second.size(), 6u);
}

TEST_F(UserDataTest, AFailingServerNeverRepeatsALoginDay) {
  profile->syncDate = true;
  UserData::SetUserId("ann");
  EXPECT_TRUE(LogIn());
  Calendar::Advance(kDay);

  // The second day begins unknown to the server, which is back for the last of that day's logins.
  for (const bool offline : {true, true, false}) {
    Restart();
    Functions().link.offline = offline;
    // This result goes unchecked because it differs between passes: the day may be counted in the
    // first one but not again later. The checks below hold for every pass.
    LogIn();
    Seconds(6);
    EXPECT_FALSE(LogIn());
    EXPECT_EQ(UserData::LoginDay(), 2);
  }
  EXPECT_TRUE(TakeError("cannot be reached"));
  Calendar::Advance(kDay);
  EXPECT_TRUE(LogIn());
}

TEST_F(UserDataTest, ALoginDuringTheServersAnswerDoesNotCountTheDayAgain) {
  profile->syncDate = true;
  // The first update is not awaited, so the second arrives while the server's answer is still out.
  // It must return false and leave the count at 1.
  UserData::Ins()->UpdateLogin();
  EXPECT_FALSE(Await(UserData::Ins()->UpdateLogin()));
  EXPECT_EQ(UserData::LoginDay(), 1);
}

}  // namespace
}  // namespace kivra
