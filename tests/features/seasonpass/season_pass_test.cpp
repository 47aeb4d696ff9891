/*
 * Checks the season pass: points turning into levels, claims on the free and premium sides, the
 * final and league rewards, and the turn of a season. Points enter as changes of a stat, and a
 * season turns at a login, which PassDays performs after moving the calendar. The cloud fixtures
 * add a shared document store and replace the data folder to play a reinstall or a second device,
 * then check that progress merges and a claim pays once. The last fixture opens the widgets and
 * checks that they follow the same state.
 */
#include "app/core_handler.h"
#include "features/seasonpass/scene/season_templates.h"
#include "features/seasonpass/user_arena.h"
#include "features/seasonpass/widgets/ui_battle_pass_cells.h"
#include "features/seasonpass/widgets/ui_battle_pass_progress.h"
#include "local/auth/local_auth.h"
#include "local/cloud/local_document_store.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "sdk/cloud/document_values.h"
#include "support/claim_race.h"
#include "support/same_moment.h"
#include "support/sample_screen_test.h"
#include "support/saves.h"
#include "ui/widgets/badge.h"
#include "ui/widgets/progress.h"

namespace kivra {
namespace {

// Of the sample content: levels 1 to 8 cost 100, 200 ... 800 points, and past level 9 the final reward costs 1,000.
constexpr int kCash = 102, kCoin = 103;
// These are stat ids, read and set through UserData, unlike the currency ids above. Setting
// kPremium to 1 opens the premium side.
constexpr int kPoints = 14, kPremium = 15, kLeague = 16;
constexpr double kDay = 24 * 60 * 60;

UserArena& Arena() { return *UserArena::Ins(); }
double Balance(int currency) { return UserCurrency::Get(currency)->Value(); }
void Earn(int points) { UserData::AddStat(kPoints, points); }
/// From a fresh season: the points that reach the level.
int PointsTo(int level) { return 50 * (level - 1) * level; }

class SeasonPass : public SampleScreenTest {
 protected:
  // Moving the calendar alone doesn't turn the season; the login that follows does. The second
  // afterwards leaves time for the work the login starts.
  void PassDays(double days) {
    Calendar::Advance(days * kDay);
    CoreHandler::Ins()->DoLogin();
    Seconds(1);
  }
};

TEST_F(SeasonPass, TheRequireStatClimbsLevelsByTheirOwnCostAndAFallCountsNothing) {
  ASSERT_EQ(Arena().Season(), 1) << "the first login starts a season";
  const struct {
    int points;
    int level;
    int exp;
    std::vector<int> claims;
  } steps[] = {
      {250, 2, 150, {1}},    // 100 for level 1, and 150 of the 200 of level 2
      {350, 3, 50, {1, 2}},  // +100
      {100, 3, 50, {1, 2}},  // a fall
      {130, 3, 80, {1, 2}},  // counted from the fall
      {1730, 6, 480, {1, 2, 3, 4, 5}},
  };
  // Each step sets the stat outright, and what counts is its rise since the last value. From 130
  // to 1730 is 1,600, which with the 80 in hand makes 1,680; levels 3, 4 and 5 take 300, 400 and
  // 500 and leave 480 at level 6.
  for (const auto& step : steps) {
    UserData::SetStat(kPoints, step.points);
    EXPECT_EQ(Arena().Level(), step.level) << step.points;
    EXPECT_EQ(Arena().EXP(), step.exp) << step.points;
    EXPECT_EQ(Arena().Claims(false), step.claims) << step.points;
  }
  EXPECT_EQ(Arena().Require(), 600);
  EXPECT_EQ(Arena().RequireDescription(), "Collect 600 pass points");
}

TEST_F(SeasonPass, PremiumOpensThePassedLevelsAndEachRewardPaysOnce) {
  // PointsTo(5) is 50 * 4 * 5 = 1,000, the sum of 100 to 400. The player stands at level 5 with
  // levels 1 to 4 passed, and a level's reward opens when it is passed, not when it is reached.
  Earn(PointsTo(5));
  const double coins = Balance(kCoin), cash = Balance(kCash);
  Arena().ClaimReward(1, false);
  EXPECT_EQ(Balance(kCoin), coins + 100);
  for (int level = 2; level <= 4; ++level) Arena().ClaimReward(level, false);
  EXPECT_FALSE(Arena().HaveRewardCanClaim());

  UserData::SetStat(kPremium, 1);
  EXPECT_EQ(Arena().Claims(true), (std::vector{1, 2, 3, 4})) << "the free side's claims leave the premium side";
  Earn(500);
  EXPECT_EQ(Arena().Claims(false), (std::vector{5}));
  EXPECT_EQ(Arena().Claims(true), (std::vector{1, 2, 3, 4, 5}));

  // The repeated claim and the claim of level 7, which isn't passed yet, must both do nothing: the
  // balance grows by the 20 of a single reward.
  Arena().ClaimReward(1, true);
  Arena().ClaimReward(1, true);
  Arena().ClaimReward(7, true);
  EXPECT_EQ(Balance(kCash), cash + 20);
  UserData::SetStat(kPremium, 0);
  EXPECT_TRUE(Arena().PaidPremium()) << "bought until the season ends";
}

TEST_F(SeasonPass, TheFinalRewardComesBackForEachThousandPointsPastTheLastLevel) {
  // PointsTo(9) is 3,600, so 700 points are left over at the last level, short of the 1,000 for
  // the final reward.
  Earn(PointsTo(9) + 700);
  EXPECT_TRUE(Arena().IsMaxLevel());
  EXPECT_EQ(Arena().EXP(), 700);
  EXPECT_FALSE(Arena().CanClaimFinalReward());
  Earn(1100);
  EXPECT_EQ(Arena().EXP(), 1800) << "past the last level experience only grows";
  EXPECT_TRUE(Arena().CanClaimFinalReward());

  // The first claim moves the season to level 10 and clears all 1,800 points, so the second has
  // nothing to claim.
  Arena().ClaimFinalReward();
  Arena().ClaimFinalReward();
  EXPECT_EQ(Arena().Level(), 10);
  EXPECT_EQ(Arena().EXP(), 0);
  EXPECT_EQ(Arena().Require(), 1000);
}

TEST_F(SeasonPass, ASeasonEndsAtTheFirstNewDayPastItsEndAndStartsAfresh) {
  Earn(PointsTo(4));
  UserData::SetStat(kPremium, 1);
  // Kept as a moment rather than a remaining time, because LastSeconds shrinks as the calendar
  // moves and belongs to the new season after the turn.
  const DateTime end = Calendar::Now().AddSeconds(Arena().LastSeconds());
  PassDays(29);
  EXPECT_EQ(Arena().Season(), 1);

  Restart();
  PassDays(95);
  EXPECT_EQ(Arena().Season(), 2) << "one season a login, however many have passed";
  // The new season runs 30 days from the start of the login day, not from the end of the old
  // season, so the days nobody logged in don't shorten it.
  EXPECT_EQ(Calendar::Now().AddSeconds(Arena().LastSeconds()), Calendar::Today().AddDays(30));
  EXPECT_GT(Calendar::Today(), end);
  EXPECT_EQ(Arena().Level(), 1);
  EXPECT_FALSE(Arena().PaidPremium() || Arena().HaveRewardCanClaim());
  EXPECT_EQ(UserData::Stat(kPoints).AsInt(), 0);
  EXPECT_EQ(UserData::Stat(kPremium).AsInt(), 0);
  Earn(150);
  EXPECT_EQ(Arena().EXP(), 50) << "the reset stat counts from 0";
}

/// With cloud storage.
class SeasonPassInTheCloud : public SeasonPass {
 protected:
  SeasonPassInTheCloud() { UseProfile(/*syncArena=*/false); }

  // The cloud folder is derived from the data folder at the time of the call. It must therefore be
  // called before Reinstall or StartOn changes that folder, or the installations would not share
  // one store.
  void UseProfile(bool syncArena) {
    game.cloudFolder = options.dataFolder / "shared-cloud";
    PatchAsset("Profiles", Format(R"({{"profiles": [{{"id": 1, "name": "Cloud", "authenticateUser": true,
                                                     "storeRemoteData": true, "syncArena": {0}}}]}})",
                                  syncArena));
  }
  // Signing in with the same name on each installation is what leads them all to one user
  // document.
  void OnInstalled() override { Use<local::LocalAuth>().SignInAs("ann"); }
  // The wait lets pending changes reach the store. The data folder then becomes a new subfolder
  // with no local save in it, so whatever the game shows after the start came from the cloud. A
  // further call nests one folder deeper.
  void Reinstall() {
    Seconds(1);
    options.dataFolder /= "fresh";
    KillAndRestart();
  }
};

TEST_F(SeasonPassInTheCloud, AFreshInstallRestoresTheRunningSeasonAndItsClaims) {
  PassDays(3);
  // 630 points: level 4 with 30 in hand, and rewards of levels 1 to 3 waiting on both sides.
  Earn(PointsTo(4) + 30);
  UserData::SetStat(kPremium, 1);
  const double coins = Balance(kCoin);
  Arena().ClaimReward(1, false);
  const double seasonEnd = Arena().LastSeconds();

  Reinstall();
  EXPECT_EQ(Arena().Season(), 1);
  EXPECT_EQ(Arena().Level(), 4);
  EXPECT_EQ(Arena().EXP(), 30);
  EXPECT_TRUE(Arena().PaidPremium());
  EXPECT_NEAR(Arena().LastSeconds(), seasonEnd, 3);
  EXPECT_EQ(Arena().Claims(false), (std::vector{2, 3}));
  EXPECT_EQ(Arena().Claims(true), (std::vector{1, 2, 3}));
  Arena().ClaimReward(1, false);
  EXPECT_EQ(Balance(kCoin), coins + 100) << "the coins of the first claim came back from the cloud, and no more";

  // The 370 points missing to level 5: 1,000 - 600 - 30. It shows that a restored season goes on
  // uploading, not just the one that made the document.
  Earn(PointsTo(5) - PointsTo(4) - 30);
  Reinstall();
  EXPECT_EQ(Arena().Level(), 5) << "later changes go up as well";
}

TEST_F(SeasonPassInTheCloud, PointsThatTwoDevicesEarnOfflineAddUpAndEachClaimStays) {
  // The phone keeps the original folder and the tablet gets one inside it, so StartOn can switch
  // between two separate local saves over the same cloud folder.
  const std::filesystem::path phone = options.dataFolder, tablet = phone / "tablet";
  Earn(PointsTo(2) + 50);
  Seconds(1);
  StartOn(tablet);
  GoOffline();
  // Both devices start from 150 points. The tablet adds 250 and the phone 200 while offline, which
  // makes 600 in all, exactly PointsTo(4). Taking either device's total over the other's would
  // leave level 3.
  Earn(250);
  UserData::SetStat(kPremium, 1);
  ASSERT_EQ(Arena().Level(), 3);
  Arena().ClaimReward(1, false);
  Arena().ClaimReward(1, true);
  StartOn(phone);
  GoOffline();
  Earn(200);
  ASSERT_EQ(Arena().Level(), 3);
  Arena().ClaimReward(2, false);

  // Each start is online again, so the tablet uploads first and the phone then merges with what it
  // finds. The loop checks the phone and afterwards the tablet, which must agree.
  StartOn(tablet);
  StartOn(phone);
  for (const bool again : {false, true}) {
    EXPECT_EQ(Arena().Level(), 4) << again;
    EXPECT_EQ(Arena().EXP(), 0) << again;
    EXPECT_TRUE(Arena().PaidPremium()) << again;
    EXPECT_EQ(Arena().Claims(false), std::vector{3}) << "each level claimed on one device stays claimed";
    EXPECT_EQ(Arena().Claims(true), (std::vector{2, 3}));
    StartOn(tablet);
  }
}

TEST_F(SeasonPassInTheCloud, PointsAndClaimsOfTwoDevicesPlayingAtOnceAddUp) {
  Earn(PointsTo(2) + 50);
  Seconds(1);
  // The tablet earns 250, buys premium and claims level 1 on both sides, and its write lands first.
  local::LocalDocumentStore& store = Use<local::LocalDocumentStore>();
  // Claims lists the rewards still waiting, so {2} means that level 1 is already claimed. The
  // dotted paths change these members and leave the rest of the Arena record as it is.
  store.Update({"Users", UserData::UserId()}, {{"Arena.Level", 3},
                                               {"Arena.Exp", 100},
                                               {"Arena.Premium", true},
                                               {"Arena.Claims", Json::Array{2}},
                                               {"Arena.PremiumClaims", Json::Array{2}}});

  // Here 50 + 200 passes level 2 and leaves 50. In the store the same 200 join the tablet's 100 at
  // level 3, and 300 is just the cost of that level: level 4 with 0.
  Earn(200);
  ASSERT_EQ(Arena().Level(), 3);
  Arena().ClaimReward(2, false);
  Seconds(1);
  const Json stored = store.Read({"Users", UserData::UserId()})["Arena"];
  EXPECT_EQ(stored["Level"], Json(4));
  EXPECT_EQ(stored["Exp"], Json(0));
  EXPECT_EQ(stored["Premium"], Json(true));
  EXPECT_EQ(stored["Claims"], Json(Json::Array{3}));
  EXPECT_EQ(stored["PremiumClaims"], Json(Json::Array{2, 3}));
  Restart();
  EXPECT_EQ(Arena().Level(), 4);
  EXPECT_EQ(Arena().Claims(false), std::vector{3});
  EXPECT_EQ(Arena().Claims(true), (std::vector{2, 3}));
}

TEST_F(SeasonPassInTheCloud, AnotherDevicesNewSeasonStandsAndWhatThisOneEarnsInItIsAdded) {
  Earn(PointsTo(4));
  Seconds(1);
  // The tablet began the new season first, bought premium, earned 150 and claimed level 1.
  AtTheSameMoment tablet(
      Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
      [](const AtTheSameMoment::Fields& fields) { return fields.contains("Arena"); },
      [](AtTheSameMoment::Fields& fields) {
        for (const auto& [member, value] : Json::Map{{"Level", 2}, {"Exp", 50}, {"Premium", true}}) {
          sdk::SetField(fields["Arena"], member, value);
        }
      });
  // This device starts season 2 by itself at the login. Its write of the Arena record is the one
  // the simulated tablet collides with, as the predicate above picks writes that contain that
  // field.
  PassDays(31);
  ASSERT_TRUE(tablet.Wrote());
  ASSERT_EQ(Arena().Season(), 2);
  // Added to the tablet's 50 points at level 2, this gives 150 of the 200 that level costs. If
  // this device's own fresh season had won, the 100 would have reached level 2 with 0.
  Earn(100);
  Seconds(1);
  const Json stored = Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["Arena"];
  EXPECT_EQ(stored["Season"], Json(2));
  EXPECT_EQ(stored["Level"], Json(2));
  EXPECT_EQ(stored["Exp"], Json(150));
  EXPECT_EQ(stored["Premium"], Json(true));

  Restart();
  const double coins = Balance(kCoin);
  EXPECT_EQ(Arena().Level(), 2);
  EXPECT_TRUE(Arena().PaidPremium());
  Arena().ClaimReward(1, false);
  EXPECT_EQ(Balance(kCoin), coins) << "the tablet claimed it in this season";
}

TEST_F(SeasonPassInTheCloud, ALaterSeasonThatAnotherDeviceBeganIsTakenAsSoonAsTheStoreShowsIt) {
  Earn(PointsTo(4));
  Seconds(1);
  // The tablet, whose clock is ahead, began the next season, bought premium and reached level 2 in it.
  Json next = Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["Arena"];
  // Starts from the stored record and replaces the members that a new season changes, claimants
  // included, so that nothing claimed in season 1 counts in season 2.
  for (const auto& [member, value] : Json::Map{{"Season", 2},
                                               {"Level", 2},
                                               {"Exp", 50},
                                               {"Premium", true},
                                               {"Claims", Json::Array{}},
                                               {"PremiumClaims", Json::Array{}},
                                               {"ClaimedBy", Json::Map{}},
                                               {"PremiumClaimedBy", Json::Map{}}}) {
    next.AsMap()[member] = value;
  }
  Use<local::LocalDocumentStore>().Update({"Users", UserData::UserId()}, {{"Arena", next}});
  // What this device earns in the season before is void in that one.
  Earn(100);
  Seconds(1);
  // Compares the whole record, so neither the 100 points nor any other member of the older season
  // may have been merged into it.
  EXPECT_EQ(Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["Arena"], next);
  EXPECT_EQ(Arena().Season(), 2);
  EXPECT_EQ(Arena().Level(), 2);
  EXPECT_EQ(Arena().EXP(), 50);
  EXPECT_TRUE(Arena().PaidPremium());
  // And what it earns from then on counts in the new one.
  Earn(30);
  Seconds(1);
  EXPECT_EQ(Arena().EXP(), 80);
  EXPECT_EQ(Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["Arena"]["Exp"], Json(80));
}

/// Plays on the device first.
class SeasonPassGoingOnline : public SeasonPassInTheCloud {
 protected:
  // The base constructor has already written the cloud profile; this one runs after it and
  // replaces it, so the game first starts without remote storage.
  SeasonPassGoingOnline() { PatchAsset("Profiles", R"({"profiles": [{"id": 1, "name": "Device"}]})"); }
};

TEST_F(SeasonPassGoingOnline, ASeasonThatRunsWhenTheCloudDocumentIsMadeGoesUpWhole) {
  Earn(PointsTo(3));
  UserData::SetStat(kPremium, 1);
  const double seasonEnd = Arena().LastSeconds();
  // The season already holds 300 points and premium when the profile with cloud storage takes over
  // at the restart. The 10 points after it are the first gain made with the cloud on.
  UseProfile(/*syncArena=*/false);
  Restart();
  Earn(10);

  Reinstall();
  EXPECT_EQ(Arena().Season(), 1);
  EXPECT_EQ(Arena().Level(), 3);
  EXPECT_EQ(Arena().EXP(), 10);
  EXPECT_TRUE(Arena().PaidPremium());
  EXPECT_NEAR(Arena().LastSeconds(), seasonEnd, 5);
  EXPECT_EQ(Arena().Claims(true), (std::vector{1, 2}));
}

class SeasonPassOnTheServer : public SeasonPassInTheCloud {
 protected:
  // Runs after the base constructor and so overrides its syncArena value of false.
  SeasonPassOnTheServer() { UseProfile(/*syncArena=*/true); }
};

TEST_F(SeasonPassOnTheServer, TheServerNumbersTheSeasonsAndAChangeRecordsTheLeague) {
  const int first = Arena().Season();
  ASSERT_GT(first, 0);
  EXPECT_EQ(Arena().LeagueReward(), -1) << "no league for the time before the first season";
  const double end = Arena().LastSeconds();

  UserData::SetStat(kLeague, 1);
  const Scope watching;
  int notified = 0;
  // The subscription is tied to the scope declared above, which has to live as long as the lambda
  // may touch the counter.
  Arena().Subscribe("", {watching, [&](BaseUserData&) { ++notified; }}, false);
  PassDays(1);
  EXPECT_EQ(Arena().Season(), first);
  EXPECT_NEAR(Arena().LastSeconds(), end - kDay, 5) << "the server's end stands";
  EXPECT_GT(notified, 0) << "the screens hear of the new end";

  // Three levels' worth of play in the first season, then logins a week apart until the number
  // changes. The end of the season is the server's to decide, so the loop watches the number
  // instead of assuming a length.
  Earn(PointsTo(3));
  while (Arena().Season() == first) PassDays(7);
  EXPECT_EQ(Arena().Level(), 1);
  ASSERT_EQ(Arena().LeagueReward(), 2);
  Arena().ClaimLeagueReward();
  Arena().ClaimLeagueReward();
  EXPECT_EQ(Arena().LeagueReward(), -1);

  Reinstall();
  EXPECT_EQ(Arena().LeagueReward(), -1) << "the claim went up";
}

/// A claim that the tablet makes at the very same moment as this device, and whose write lands first.
struct ClaimOnBothDevices {
  // The kind of claim under test; ReachAndClaim switches on it both to prepare the season and to
  // claim.
  enum class Of { kLevelReward, kPremiumReward, kLeagueReward, kFinalReward } of;
  /// Where the cloud copy keeps the run whose claim it took first.
  std::string_view claimant;
  /// Where the season stands once the claim has settled.
  int level;
};

class SeasonPassClaimsOnTwoDevices : public SeasonPassOnTheServer,
                                     public testing::WithParamInterface<ClaimOnBothDevices> {
 protected:
  // Called twice in a test: with false it plays up to the point where the reward waits, with true
  // it makes the claim. Splitting the two lets the preparation reach the store before the race
  // begins.
  void ReachAndClaim(bool claim) {
    using enum ClaimOnBothDevices::Of;
    switch (GetParam().of) {
      // Runs on both calls, which does no harm as the stat is already 1 the second time. The rest
      // is shared with the free side, and the last argument of ClaimReward tells the two apart.
      case kPremiumReward: UserData::SetStat(kPremium, 1); [[fallthrough]];
      case kLevelReward:
        if (!claim) return Earn(PointsTo(2));
        return Arena().ClaimReward(1, GetParam().of == kPremiumReward);
      case kLeagueReward:
        if (claim) return Arena().ClaimLeagueReward();
        UserData::SetStat(kLeague, 1);
        PassDays(1);
        Earn(PointsTo(3));
        // A league reward belongs to a season that has ended, so the points are earned first and
        // the season then has to turn.
        for (const int first = Arena().Season(); Arena().Season() == first;) PassDays(7);
        ASSERT_TRUE(Arena().CanClaimLeagueReward());
        return;
      case kFinalReward:
        if (claim) return Arena().ClaimFinalReward();
        Earn(PointsTo(9) + 1000);
        ASSERT_TRUE(Arena().CanClaimFinalReward());
        return;
    }
  }
};

INSTANTIATE_TEST_SUITE_P(
    Claims, SeasonPassClaimsOnTwoDevices,
    testing::Values(ClaimOnBothDevices{ClaimOnBothDevices::Of::kLevelReward, "Arena.ClaimedBy.1", 2},
                    ClaimOnBothDevices{ClaimOnBothDevices::Of::kPremiumReward, "Arena.PremiumClaimedBy.1", 2},
                    ClaimOnBothDevices{ClaimOnBothDevices::Of::kLeagueReward, "Arena.LeagueClaimedBy", 1},
                    // Claimed again past the last level, 9, it takes the season a level on.
                    ClaimOnBothDevices{ClaimOnBothDevices::Of::kFinalReward, "Arena.FinalClaimedBy.1", 10}),
    [](const testing::TestParamInfo<ClaimOnBothDevices>& info) {
      // "ClaimedBy", "PremiumClaimedBy", "LeagueClaimedBy", "FinalClaimedBy"
      const std::string_view path = info.param.claimant.substr(6);
      // Test names can't contain dots. Dropping the six characters of "Arena." and cutting at the
      // next dot turns "Arena.ClaimedBy.1" into "ClaimedBy"; "LeagueClaimedBy" has no further dot,
      // so find returns npos and the whole rest is kept.
      return std::string(path.substr(0, path.find('.')));
    });

TEST_P(SeasonPassClaimsOnTwoDevices, PayOnceAndThisDeviceSawTheRewardAtOnce) {
  ReachAndClaim(false);
  // Lets the preparation go up first, so that the claim alone is what the two devices contend for.
  Seconds(1);
  ExpectABeatenClaimPaysOnce(
      Use<local::LocalDocumentStore>(), "Arena", std::string(GetParam().claimant),
      {[&] { ReachAndClaim(true); }, [&](double seconds) { Seconds(seconds); }, [&] { Restart(); }});
  EXPECT_EQ(Arena().Level(), GetParam().level);
  // The store is checked beside the game's own state, as the two could settle on different levels
  // after a beaten claim.
  EXPECT_EQ(sdk::FieldAt(Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()}), "Arena.Level"),
            Json(GetParam().level));
}

TEST_F(SeasonPassInTheCloud, FinalRewardClaimantsOfANewerBuildBesideOthersOfAnotherFormStillRead) {
  const Json newer = Json::Map{{"since", 7}, {"more", Json::Map{{"deep", Json::Array{1, "two"}}}}};
  const auto cloud = [](std::string_view path) {
    return sdk::FieldAt(Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()}), path);
  };
  Earn(PointsTo(9) + 1000);
  Arena().ClaimFinalReward();
  Seconds(1);
  const Json mine = cloud("Arena.FinalClaimedBy.1");
  ASSERT_TRUE(mine.IsString());
  // A claimant of another form, and a newer build's members beside the claimants and the record.
  const auto addForeign = [&](Json& record, const std::string& claimants) {
    Json::Map& named = record.AsMap()[claimants].AsMap();
    // Key "2" is the one the next final claim of this season will use, so that claim meets a value
    // that isn't a plain string and must still put its own in place.
    named["2"] = newer;
    named["newer"] = newer;
    named["x"] = "text";
    record.AsMap()["newer"] = newer;
  };
  // The local save and the cloud document spell the member differently, hence the name as a
  // parameter. Both copies are altered, so the restart has to read the foreign members from each.
  EditSave(UserArena::kName, [&](Json& saved) { addForeign(saved, "finalClaimedBy"); });
  Json stored = Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()});
  addForeign(stored.AsMap()["Arena"], "FinalClaimedBy");
  Use<local::LocalDocumentStore>().Set({"Users", UserData::UserId()}, stored).Result();

  Restart();
  EXPECT_EQ(CountLogged("LocalData failed to"), 0);
  EXPECT_EQ(Arena().Level(), 10);
  // The first final claim left 0 points at level 10, so exactly 1,000 makes the next one due.
  Earn(1000);
  const double coins = Balance(kCoin);
  Arena().ClaimFinalReward();
  const double paid = Balance(kCoin) - coins;
  EXPECT_GT(paid, 0);
  // Time for the claim to settle with the store. Had it been judged beaten by the foreign
  // claimant, the coins would have been taken back by now.
  Seconds(2);
  EXPECT_EQ(Balance(kCoin), coins + paid) << "the second final is this device's own";
  EXPECT_EQ(cloud("Arena.FinalClaimedBy.1"), mine);
  EXPECT_TRUE(cloud("Arena.FinalClaimedBy.2").IsString());
  EXPECT_EQ(cloud("Arena.Level"), Json(11));
}

// The screens

class SeasonPassScreen : public SeasonPass {
 protected:
  void Open() {
    kit::AddSeasonPassScreen(*canvas, {});
    Frames(3);
  }
  // Cells without a level are passed over. The result is null when no cell shows the level, and
  // StateOf reports that as "absent"; direct callers need a level that is in view.
  static Ref<UIBattlePassCell> CellOf(int level) {
    for (const auto& cell : Scene::Root().GetAllInChildren<UIBattlePassCell>()) {
      if (cell->Level() && cell->Level()->level == level) return cell;
    }
    return nullptr;
  }
  /// "locked", "claim" or "claimed".
  static std::string StateOf(int level, bool premium) {
    const auto cell = CellOf(level);
    if (!cell) return "absent";
    // The nodes are checked in a fixed order, so a cell with several active reports the first:
    // locked, claim, then claimed. "none" means that none of the three is active.
    const UIBaseRewardNode& node = premium ? *cell->premiumReward : *cell->reward;
    if (node.lockedNode->IsActiveSelf()) return "locked";
    if (node.claimNode->IsActiveSelf()) return "claim";
    return node.claimedNode->IsActiveSelf() ? "claimed" : "none";
  }
};

TEST_F(SeasonPassScreen, RowsShowLockedClaimableAndClaimedRewardsAndClaimByTap) {
  Open();
  EXPECT_EQ(UIBattlePassScroller::FocusRow(), 0);
  EXPECT_EQ(StateOf(1, false), "locked");
  EXPECT_EQ(StateOf(1, true), "locked");

  // 600 points: level 4, with levels 1 to 3 open for claiming and level 4 itself still locked.
  Earn(PointsTo(4));
  UserData::SetStat(kPremium, 1);
  Frames();
  // The list holds the current level in its middle, where the rewards wait.
  driver.Tap(CellOf(3)->reward->claimButton->node);
  // Taps the reward just claimed once more; the claims left must still be those of levels 1 and 2.
  driver.Tap(CellOf(3)->reward->claimButton->node);
  Frames();
  EXPECT_EQ(Arena().Claims(false), (std::vector{1, 2}));
  EXPECT_EQ(StateOf(3, false), "claimed");
  for (const int level : {1, 2, 3}) EXPECT_EQ(StateOf(level, true), "claim") << level;
  EXPECT_EQ(StateOf(4, false), "locked");
  EXPECT_TRUE(CellOf(3)->lastestUnlockNode->IsActiveSelf());
}

TEST_F(SeasonPassScreen, TheBarAndTheFinalRewardTakeAGainAtOnce) {
  Open();
  const auto bar = Scene::Root().GetInChildren<UIBattlePassProgress>();
  // No frames run between the gain and the checks, so the bar must update from the change itself.
  // 130 passes level 1 and leaves 30 of 200.
  Earn(130);
  EXPECT_EQ(bar->levelText->GetText(), "2");
  EXPECT_EQ(bar->progress->progressText->GetText(), "30 / 200");
  EXPECT_EQ(bar->requireText->GetText(), "170 pass points to go");
  Earn(PointsTo(9) + 1100 - 130);
  EXPECT_EQ(bar->requireText->GetText(), "0 pass points to go") << "what is left does not go below 0";

  // Rows count from 0, so the rows of levels 1 to 8 are 0 to 7 and the final reward follows them.
  EXPECT_EQ(UIBattlePassScroller::FocusRow(), 8) << "the final row";
  Frames(3);
  const auto final = Scene::Root().GetInChildren<UIBattlePassFinalCell>();
  ASSERT_TRUE(final);
  EXPECT_TRUE(final->CanClaimed());
  driver.TapButton("ClaimFinal");
  EXPECT_EQ(Arena().Level(), 10);
  EXPECT_FALSE(final->CanClaimed());
}

TEST_F(SeasonPassScreen, TheButtonTellsItsNewsAsTheTokensLand) {
  auto& button = kit::AddBattlePassButton(*canvas, {}, *canvas);
  // The badge starts hidden, so a search that skips inactive nodes would miss it.
  const auto badge = button.node->GetInChildren<UINotify>(Inactive::Include);
  Frames(3);
  EXPECT_EQ(button.levelText->GetText(), "1");
  EXPECT_FALSE(badge->node->IsActiveSelf());

  // 350 points make level 3 with 50 of its 300. The badge appears at once, while the level and
  // progress texts wait for the tokens, hence the two RunUntil calls below.
  Earn(PointsTo(3) + 50);
  Frames();
  EXPECT_EQ(button.levelText->GetText(), "1") << "until the tokens land";
  EXPECT_TRUE(badge->node->IsActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return button.levelText->GetText() == "3"; }, 5));
  ASSERT_TRUE(RunUntil([&] { return button.progress->progressText->GetText() == "50 / 300"; }, 5));

  Arena().ClaimReward(1, false);
  Arena().ClaimReward(2, false);
  EXPECT_FALSE(badge->node->IsActiveSelf());
  PassDays(31);
  EXPECT_EQ(button.levelText->GetText(), "1") << "a new season brings no tokens";

  // Nothing flies to a hidden button, so its text has to be brought up to date when it is shown
  // again, without waiting for tokens.
  button.node->SetActive(false);
  Earn(PointsTo(2));
  button.node->SetActive(true);
  Frames();
  EXPECT_EQ(button.levelText->GetText(), "2") << "nor does a gain while the button is hidden";
}

}  // namespace
}  // namespace kivra
