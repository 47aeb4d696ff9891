/*
 * Checks the rules of milestone tracks: a stat reaching a step unlocks it, a claim pays once, the
 * premium side opens apart from the free one, and loops unlock the same step again. Most cases set
 * a stat, claim through Claim and compare balances with those taken at the start. The cloud
 * fixtures repeat this over restarts, fresh installs and a second device, whose writes come from
 * another data folder, from a direct store update or from a write timed to land first. There
 * claims of one period are merged, while a later period replaces an earlier one.
 */
#include "features/progress/user_progress.h"

#include "engine/storage/resources.h"
#include "engine/storage/save_store.h"
#include "features/quests/user_quest.h"
#include "local/auth/local_auth.h"
#include "local/cloud/local_document_store.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "sdk/cloud/document_values.h"
#include "support/claim_race.h"
#include "support/game_test.h"
#include "support/same_moment.h"
#include "support/saves.h"

namespace kivra {
namespace {

// Of tests/content/progress_tracks: trophies reach steps at 10, 20 and 30, whose middle one has no premium reward;
// pass points loop over windows of 100 and keep counting them, the league's points start again after 100.
constexpr int kCash = 102, kCoin = 103;
constexpr int kTrophies = 13, kPassPoints = 14, kLeague = 16, kPremium = 17;
// The track and step ids also stand as text in the ClaimedBy paths of the two-device cases, so a
// change here must be made there too.
constexpr int kTen = 2001, kTwenty = 2002, kThirty = 2003, kWindow = 2101, kLap = 2201;

double Balance(int currency) { return UserCurrency::Get(currency)->Value(); }
StatProgressGroup& TrackOf(int id) { return *UserProgress::Ins()->FindGroup(id); }
std::shared_ptr<ProgressDetail> StepOf(int trackId, int stepId) { return TrackOf(trackId).Detail()->Find(stepId); }
// A refused claim gives no sign here; the tests recognise it by an unchanged balance or claim
// list.
void Claim(int trackId, int stepId, bool premium = false) {
  UserProgress::Ins()->ClaimReward(trackId, StepOf(trackId, stepId), premium);
}

class Milestones : public GameTest {
 protected:
  Milestones() { UseContent("progress_tracks"); }

  void SetUp() override {
    // The overlay has to be in the options before GameTest::SetUp uses them, while the listeners
    // and the starting balances need the game that it sets up.
    options.assetOverlays.push_back(Resources::ProgramFolder() / "sample");
    GameTest::SetUp();
    Listen();
    startCoins = Balance(kCoin);
    startCash = Balance(kCash);
  }

  // Measured from the first start of the test, also after a restart or a fresh install.
  double CoinsGained() const { return Balance(kCoin) - startCoins; }
  double CashGained() const { return Balance(kCash) - startCash; }

  void Listen() {
    // All three listeners write into one string, so a test can check the order of events across
    // them as well as their number.
    notes.clear();
    UserProgress::Ins()->Subscribe(std::to_string(kTrophies), {*app, [this](BaseUserData&) { notes += "n "; }}, false);
    UserProgress::Ins()->onUnlocked.Connect(*app, [this](auto&) { notes += "unlocked "; });
    UserProgress::Ins()->onPremiumUnlocked.Connect(*app, [this](auto&) { notes += "premium "; });
  }

  std::string notes;
  double startCoins = 0;
  double startCash = 0;
};

TEST_F(Milestones, AJumpUnlocksEveryStepPassedAndEachPaysOnceAcrossAKill) {
  UserData::SetStat(kTrophies, 5);
  EXPECT_TRUE(TrackOf(kTrophies).CanClaims().empty());
  // The jump from 5 to 25 passes both 10 and 20, and both must unlock although the stat never
  // stood on either.
  UserData::SetStat(kTrophies, 25);
  EXPECT_EQ(TrackOf(kTrophies).CanClaims(), (std::vector{kTen, kTwenty}));
  EXPECT_TRUE(TrackOf(kTrophies).PremiumCanClaims().empty());

  Claim(kTrophies, kTwenty);
  Claim(kTrophies, kTwenty);
  // 30 is not reached yet, so this pays nothing. Of the three claims only the first counts, for
  // 200 coins.
  Claim(kTrophies, kThirty);
  EXPECT_EQ(CoinsGained(), 200);
  EXPECT_EQ(TrackOf(kTrophies).Claimeds(), std::vector{kTwenty});

  KillAndRestart();
  // The repeated claim must be refused from the saved state; the first step then adds its 100,
  // giving 300.
  Claim(kTrophies, kTwenty);
  Claim(kTrophies, kTen);
  EXPECT_EQ(CoinsGained(), 300);
  EXPECT_EQ(TrackOf(kTrophies).CanClaims(), std::vector<int>{});
  // The list keeps the order of claiming, not the order of the steps.
  EXPECT_EQ(TrackOf(kTrophies).Claimeds(), (std::vector{kTwenty, kTen}));
}

TEST_F(Milestones, PremiumOpensOnceWithTheStepsReachedThatHaveAPremiumReward) {
  UserData::SetStat(kTrophies, 25);
  notes.clear();
  UserData::SetStat(kPremium, 1);
  // Setting the same value again must raise no event, so the notes hold a single "premium".
  UserData::SetStat(kPremium, 1);
  EXPECT_EQ(notes, "n premium n unlocked ");
  EXPECT_TRUE(TrackOf(kTrophies).PaidPremium());
  // The step at 20 is reached too, but it has no premium reward to offer.
  EXPECT_EQ(TrackOf(kTrophies).PremiumCanClaims(), std::vector{kTen});

  UserData::SetStat(kTrophies, 30);
  EXPECT_EQ(TrackOf(kTrophies).PremiumCanClaims(), (std::vector{kTen, kThirty}));
  const auto granted = UserProgress::Ins()->ClaimAndReturnConsumedRewards(kTrophies, StepOf(kTrophies, kThirty), true);
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->list.size(), 1u);
  EXPECT_EQ(CashGained(), 30);
  // A claim that is refused returns nothing, which tells it apart from one that granted rewards.
  EXPECT_FALSE(UserProgress::Ins()->ClaimAndReturnConsumedRewards(kTrophies, StepOf(kTrophies, kThirty), true));

  UserProgress::Ins()->ResetGroup(kTrophies);
  // The premium stat still stands at 1, yet the reset closes the premium side.
  EXPECT_FALSE(TrackOf(kTrophies).PaidPremium());
  EXPECT_TRUE(TrackOf(kTrophies).PremiumClaimeds().empty());
}

TEST_F(Milestones, AnIncrementalLoopUnlocksOnceAWindowAndPaysEachTime) {
  struct Case {
    int points;
    std::vector<int> claimable;
  };
  // 150 and 180 lie in the same window and unlock its step once. 230 has passed the end of a
  // second window, so the same id stands in the list twice, once for each payment due.
  for (const auto& [points, claimable] : {Case{150, {kWindow}}, Case{180, {kWindow}}, Case{230, {kWindow, kWindow}}}) {
    UserData::SetStat(kPassPoints, points);
    EXPECT_EQ(TrackOf(kPassPoints).CanClaims(), claimable) << points;
  }
  Claim(kPassPoints, kWindow);
  Claim(kPassPoints, kWindow);
  // One claim more than there are windows passed: two pay 10 each and the third pays nothing.
  Claim(kPassPoints, kWindow);
  EXPECT_EQ(CoinsGained(), 20);
  EXPECT_EQ(TrackOf(kPassPoints).Claimeds(), (std::vector{kWindow, kWindow}));
}

TEST_F(Milestones, ARestartLoopSetsItsStatBackAndStartsAgain) {
  UserData::SetStat(kLeague, 150);
  // The finished lap of 100 is taken off and the surplus stays: 150 becomes 50. The 120 set below
  // is a new value, not added to that 50, and so becomes 20.
  EXPECT_EQ(UserData::Stat(kLeague).AsInt(), 50);
  EXPECT_EQ(TrackOf(kLeague).CanClaims(), std::vector{kLap});
  Claim(kLeague, kLap);

  UserData::SetStat(kLeague, 120);
  EXPECT_EQ(UserData::Stat(kLeague).AsInt(), 20);
  EXPECT_EQ(TrackOf(kLeague).CanClaims(), std::vector{kLap});
  Claim(kLeague, kLap);
  EXPECT_EQ(CoinsGained(), 20);
}

TEST_F(Milestones, ARestartLoopOpensItsPremiumMilestoneOnEveryLap) {
  ASSERT_TRUE(UserProgress::Ins()->UnlockPremium(kLeague));
  for (const int lap : {1, 2, 3}) {
    // Each addition completes exactly one lap.
    UserData::AddStat(kLeague, 100);
    EXPECT_EQ(TrackOf(kLeague).CanClaims(), std::vector{kLap}) << lap;
    EXPECT_EQ(TrackOf(kLeague).PremiumCanClaims(), std::vector{kLap}) << lap;
    // Both sides are claimed before the next lap, so each list should hold one entry again and not
    // a growing number. Three premium claims at 5 make the 15 below.
    Claim(kLeague, kLap);
    Claim(kLeague, kLap, /*premium=*/true);
  }
  EXPECT_EQ(CashGained(), 15);
}

/// With cloud storage, on a server that outlives the install.
class MilestonesInTheCloud : public Milestones {
 protected:
  MilestonesInTheCloud() {
    // Fixed to the first data folder, so that a reinstall or another device with its own folder
    // uses the same cloud.
    game.cloudFolder = options.dataFolder / "shared-cloud";
    UseCloud(true);
  }

  // Rewrites the profile asset; a case that calls this later restarts the game to play under the
  // new profile.
  void UseCloud(bool on) {
    PatchAsset("Profiles", Format(R"({{"profiles": [{{"id": 1, "name": "Cloud", "authenticateUser": true,
                                                     "storeRemoteData": {0}}}]}})",
                                  on));
  }

  void OnInstalled() override { Use<local::LocalAuth>().SignInAs("ann"); }
  void Reinstall() {
    // The second lets pending writes reach the cloud before the install and its saves are left
    // behind.
    Seconds(1);
    options.dataFolder /= "fresh";
    KillAndRestart();
  }
};

TEST_F(MilestonesInTheCloud, AFreshInstallKeepsClaimsAndPremiumAndPaysNothingTwice) {
  UserData::SetStat(kTrophies, 30);
  UserData::SetStat(kPremium, 1);
  Claim(kTrophies, kTen);
  Claim(kTrophies, kTen, /*premium=*/true);
  const double coins = Balance(kCoin), cash = Balance(kCash);

  // Twice, so that the second install merges what the first one merged.
  Reinstall();
  Reinstall();
  EXPECT_TRUE(TrackOf(kTrophies).PaidPremium());
  EXPECT_EQ(TrackOf(kTrophies).Claimeds(), std::vector{kTen});
  EXPECT_EQ(TrackOf(kTrophies).PremiumClaimeds(), std::vector{kTen});
  Claim(kTrophies, kTen);
  Claim(kTrophies, kTen, /*premium=*/true);
  Claim(kTrophies, kTwenty);
  // Only the step at 20 was unclaimed, and it pays 200; the repeated free and premium claims add
  // nothing.
  EXPECT_EQ(Balance(kCoin), coins + 200);
  EXPECT_EQ(Balance(kCash), cash);
}

TEST_F(MilestonesInTheCloud, ClaimsThatTwoDevicesMakeOfflineAllStayAndNonePaysTwice) {
  const std::filesystem::path phone = options.dataFolder, tablet = phone / "tablet";
  UserData::SetStat(kTrophies, 30);
  UserData::SetStat(kPremium, 1);
  // The stats must be in the cloud before the tablet starts, or it would have no steps to claim.
  Seconds(1);
  StartOn(tablet);
  GoOffline();
  Claim(kTrophies, kTen);
  Claim(kTrophies, kTen, /*premium=*/true);
  StartOn(phone);
  GoOffline();
  Claim(kTrophies, kThirty);
  Claim(kTrophies, kThirty, /*premium=*/true);

  // The tablet goes first to bring up its claims, then the phone merges its own with them.
  StartOn(tablet);
  StartOn(phone);
  const double coins = Balance(kCoin), cash = Balance(kCash);
  EXPECT_EQ(TrackOf(kTrophies).Claimeds(), (std::vector{kTen, kThirty}));
  EXPECT_EQ(TrackOf(kTrophies).PremiumClaimeds(), (std::vector{kTen, kThirty}));
  EXPECT_EQ(TrackOf(kTrophies).CanClaims(), std::vector{kTwenty});
  EXPECT_TRUE(TrackOf(kTrophies).PremiumCanClaims().empty());
  Claim(kTrophies, kTen);
  Claim(kTrophies, kTen, /*premium=*/true);
  Claim(kTrophies, kTwenty);
  EXPECT_EQ(Balance(kCoin), coins + 200) << "only the step that neither device claimed pays";
  EXPECT_EQ(Balance(kCash), cash);

  StartOn(tablet);
  // The step claimed last, after the merge, stands at the end, and the tablet sees it after its
  // own start.
  EXPECT_EQ(TrackOf(kTrophies).Claimeds(), (std::vector{kTen, kThirty, kTwenty}));
  EXPECT_TRUE(TrackOf(kTrophies).CanClaims().empty());
}

TEST_F(MilestonesInTheCloud, AClaimOnAnotherDevicePlayingAtOnceStaysAndPaysOnce) {
  UserData::SetStat(kTrophies, 30);
  Seconds(1);
  // The tablet claims the first step, and its write lands first.
  Use<local::LocalDocumentStore>().Update(
      {"Users", UserData::UserId()}, {{Format("Progresses.{0}.CanClaims", kTrophies), Json::Array{kTwenty, kThirty}},
                                      {Format("Progresses.{0}.Claimeds", kTrophies), Json::Array{kTen}}});
  // This device did not make the claim of the first step, so its write must add to the cloud's
  // list and not replace it.
  Claim(kTrophies, kThirty);
  Seconds(1);
  Restart();
  const double coins = Balance(kCoin);
  EXPECT_EQ(TrackOf(kTrophies).Claimeds(), (std::vector{kTen, kThirty}));
  EXPECT_EQ(TrackOf(kTrophies).CanClaims(), std::vector{kTwenty});
  // The step now counts as claimed here too, and claiming it must pay nothing.
  Claim(kTrophies, kTen);
  EXPECT_EQ(Balance(kCoin), coins);
}

/// A claim that the tablet makes at the very same moment as this device, and whose write lands first.
struct ClaimOnBothDevices {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int track, step;
  bool premium;
  /// Claims of the same step that this device made alone before.
  int before;
  /// Where the cloud copy keeps the run whose claim it took first.
  std::string_view claimant;
};

class MilestoneClaimsOnTwoDevices : public MilestonesInTheCloud,
                                    public testing::WithParamInterface<ClaimOnBothDevices> {};

// The key after ClaimedBy is the step's id and the number of the run: 2003-1 is the first claim of
// that step, and 2101-2 the second, which is why that case makes one claim before.
INSTANTIATE_TEST_SUITE_P(
    Claims, MilestoneClaimsOnTwoDevices,
    testing::Values(ClaimOnBothDevices{"Step", kTrophies, kThirty, false, 0, "Progresses.13.ClaimedBy.2003-1"},
                    ClaimOnBothDevices{"PremiumStep", kTrophies, kThirty, true, 0,
                                       "Progresses.13.PremiumClaimedBy.2003-1"},
                    ClaimOnBothDevices{"SecondLap", kPassPoints, kWindow, false, 1, "Progresses.14.ClaimedBy.2101-2"}),
    [](const testing::TestParamInfo<ClaimOnBothDevices>& info) { return std::string(info.param.name); });

TEST_P(MilestoneClaimsOnTwoDevices, PayOnceAndThisDeviceSawTheRewardAtOnce) {
  const ClaimOnBothDevices& claim = GetParam();
  UserData::SetStat(kPremium, 1);
  // On the trophy track this reaches the step at 30. On the pass track it is a start: the loop
  // adds 100 to make 130 and claims the first window, and the next 100 make 230, which leaves the
  // second window open to be raced for.
  UserData::SetStat(claim.track, 30);
  for (int lap = 0; lap < claim.before; ++lap) {
    UserData::AddStat(claim.track, 100);
    Claim(claim.track, claim.step, claim.premium);
  }
  // The cases without earlier claims add 0, as their step is already reached.
  UserData::AddStat(claim.track, claim.before > 0 ? 100 : 0);
  Seconds(1);
  // The shared check gets this track's ways to claim, to let time pass and to restart.
  ExpectABeatenClaimPaysOnce(Use<local::LocalDocumentStore>(), Format("Progresses.{0}", claim.track),
                             std::string(claim.claimant),
                             {[&] { Claim(claim.track, claim.step, claim.premium); },
                              [&](double seconds) { Seconds(seconds); }, [&] { Restart(); }});
}

/// What this device does while the tablet, at the same moment, resets the track and claims its first step again.
struct WhileTheTabletResets {
  std::string_view name;
  std::function<void()> act;
  /// Whether this device resets the track too, into the same period as the tablet's.
  bool resets = false;
};
// GoogleTest finds this by its name and prints the case's name with it, instead of the raw bytes
// of the struct.
void PrintTo(const WhileTheTabletResets& each, std::ostream* out) { *out << each.name; }
class MilestonesOverAReset : public MilestonesInTheCloud, public testing::WithParamInterface<WhileTheTabletResets> {};

INSTANTIATE_TEST_SUITE_P(
    ThisDevice, MilestonesOverAReset,
    testing::Values(WhileTheTabletResets{"ClaimsInTheOldPeriod", [] { Claim(kTrophies, kThirty); }},
                    WhileTheTabletResets{"OpensThePremiumSideInTheOldPeriod",
                                         [] { UserProgress::Ins()->UnlockPremium(kTrophies); }},
                    WhileTheTabletResets{"ResetsToo", [] { UserProgress::Ins()->ResetGroup(kTrophies); },
                                         /*resets=*/true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(MilestonesOverAReset, TheResetStandsWithWhatTheTabletClaimedSinceAndNothingOfTheOldPeriodComesBack) {
  const std::string track = Format("Progresses.{0}", kTrophies);
  // Reads the store anew at every call, so each check sees its present state.
  const auto cloud = [&] {
    return Use<local::LocalDocumentStore>().Read(
        {"Users", UserData::UserId()})["Progresses"][std::to_string(kTrophies)];
  };
  // The tablet's whole record after its reset: period 1, the first step claimed again and the
  // other two still open.
  const Json reset = Archive::Write(remotedata::RemoteProgressGroup{
      .Id = kTrophies, .CanClaims = {kTwenty, kThirty}, .Claimeds = {kTen}, .Period = 1});
  UserData::SetStat(kTrophies, 30);
  Seconds(1);
  ASSERT_EQ(cloud()["CanClaims"], Json(Json::Array{kTen, kTwenty, kThirty}));
  // Waits for this device's first write to the track and then replaces the whole record, so the
  // act below meets a period that it did not know of.
  AtTheSameMoment tablet(
      Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
      [&](const AtTheSameMoment::Fields& fields) { return fields.contains(track); },
      [&](AtTheSameMoment::Fields& fields) { fields[track] = reset; });
  GetParam().act();
  Seconds(1);
  ASSERT_TRUE(tablet.Wrote());
  // Whatever this device did in period 0 must leave no trace, so the record has to equal the
  // tablet's in every field.
  EXPECT_EQ(cloud(), reset);

  const auto showsTheReset = [] {
    const double coins = Balance(kCoin);
    EXPECT_EQ(TrackOf(kTrophies).Period(), 1);
    EXPECT_EQ(TrackOf(kTrophies).Claimeds(), std::vector{kTen});
    EXPECT_FALSE(TrackOf(kTrophies).PaidPremium());
    // This device did not claim the step in period 1 itself; the refusal must come from the
    // tablet's claim.
    Claim(kTrophies, kTen);
    EXPECT_EQ(Balance(kCoin), coins) << "the tablet claimed it in this period";
  };
  // A device left in the old period takes the new one as soon as the store shows it, not at its next start.
  if (!GetParam().resets) {
    SCOPED_TRACE("before a restart");
    showsTheReset();
    Seconds(1);
    // Taking over the new period must not cause a write of its own that changes the record.
    EXPECT_EQ(cloud(), reset);
  }
  Restart();
  showsTheReset();
}

TEST_F(MilestonesInTheCloud, TwoResetsInARowPassTheTabletsOneMadeFromTheSamePeriod) {
  const std::string track = Format("Progresses.{0}", kTrophies);
  const auto cloud = [] {
    return Use<local::LocalDocumentStore>().Read(
        {"Users", UserData::UserId()})["Progresses"][std::to_string(kTrophies)];
  };
  UserData::SetStat(kTrophies, 30);
  Seconds(1);
  AtTheSameMoment tablet(
      Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
      [&](const AtTheSameMoment::Fields& fields) { return fields.contains(track); },
      [&](AtTheSameMoment::Fields& fields) {
        fields[track] = Archive::Write(remotedata::RemoteProgressGroup{
            .Id = kTrophies, .CanClaims = {kTwenty, kThirty}, .Claimeds = {kTen}, .Period = 1});
      });
  // The two resets lead from period 0 to 2, while the tablet's single one leads to 1. The higher
  // number wins, so the tablet's claim of the first step goes with its period.
  UserProgress::Ins()->ResetGroup(kTrophies);
  UserProgress::Ins()->ResetGroup(kTrophies);
  Seconds(1);
  ASSERT_TRUE(tablet.Wrote());
  EXPECT_EQ(cloud()["Period"], Json(2));
  EXPECT_EQ(cloud()["Claimeds"], Json(Json::Array{})) << "nothing of the tablet's period, which this device passed";
  Restart();
  EXPECT_EQ(TrackOf(kTrophies).Period(), 2);
  EXPECT_TRUE(TrackOf(kTrophies).Claimeds().empty());
}

/// The entry of `id` in a save's `groups`, a map by id or a list.
Json& EntryOf(Json& groups, int id) {
  // Returns a reference into the given save, so what the caller changes there is written back with
  // it.
  if (groups.IsMap()) return groups.AsMap()[std::to_string(id)];
  for (Json& entry : groups.AsArray()) {
    if (entry.IsMap() && entry.AsMap()["id"] == Json(id)) return entry;
  }
  throw std::logic_error(Format("The save holds no group {0}", id));
}

TEST_F(MilestonesInTheCloud, APeriodThatAnOlderBuildLeftOutOrANewerOneWroteInAnotherFormReadsAsTheFirst) {
  constexpr int kDaily = 401;
  // A nested value that no known field uses, to show that reading skips what it does not know at
  // any depth.
  const Json newer = Json::Map{{"since", 7}, {"more", Json::Map{{"deep", Json::Array{1, "two"}}}}};
  UserData::SetStat(kTrophies, 30);
  Claim(kTrophies, kTen);
  Seconds(1);
  ASSERT_TRUE(UserQuest::Ins()->FindGroup(kDaily));
  // Left out, as by a build without it, or of another form, with members of a newer build's beside and inside.
  for (const Json& period : {Json(), Json("text"), Json(Json::Array{1}), newer}) {
    SCOPED_TRACE(period.Dump());
    // A null period stands for a build that did not write the field, so the member is erased; any
    // other value overwrites it. The unknown member is added in both cases.
    const auto mark = [&](Json& record, std::string_view name) {
      if (period.IsNull()) {
        record.AsMap().erase(std::string(name));
      } else {
        record.AsMap()[std::string(name)] = period;
      }
      record.AsMap()["newer"] = newer;
    };
    Restart();
    // The local saves spell the field "period", the cloud document "Period", and both copies are
    // changed so that neither can repair the other.
    EditSave("UserProgress", [&](Json& saved) {
      mark(EntryOf(saved.AsMap()["groups"], kTrophies), "period");
      saved.AsMap()["newer"] = newer;
    });
    EditSave("UserQuest", [&](Json& saved) {
      mark(EntryOf(saved.AsMap()["groups"], kDaily), "period");
      saved.AsMap()["newer"] = newer;
    });
    Json stored = Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()});
    mark(stored.AsMap()["Progresses"].AsMap()[std::to_string(kTrophies)], "Period");
    mark(stored.AsMap()["QuestGroups"].AsMap()[std::to_string(kDaily)], "Period");
    stored.AsMap()["newer"] = newer;
    Use<local::LocalDocumentStore>().Set({"Users", UserData::UserId()}, stored).Result();

    Restart();
    // A save that failed to load would be logged. The count has to be zero because a dropped save
    // could also leave period 0 behind.
    EXPECT_EQ(CountLogged("LocalData failed to"), 0);
    EXPECT_EQ(TrackOf(kTrophies).Period(), 0);
    EXPECT_EQ(UserQuest::Ins()->FindGroup(kDaily)->period, 0);
    // Only the period falls back to its first value; the claims beside it must survive, or the
    // step would pay again.
    EXPECT_EQ(TrackOf(kTrophies).Claimeds(), std::vector{kTen});
    const double coins = Balance(kCoin);
    Claim(kTrophies, kTen);
    EXPECT_EQ(Balance(kCoin), coins);
  }
  // And the track still merges as before: a claim goes up beside the cloud's.
  Claim(kTrophies, kThirty);
  Seconds(1);
  EXPECT_EQ(Use<local::LocalDocumentStore>().Read(
                {"Users", UserData::UserId()})["Progresses"][std::to_string(kTrophies)]["Claimeds"],
            Json(Json::Array{kTen, kThirty}));
}

TEST_F(MilestonesInTheCloud, AnOlderBuildsWholeRecordWithoutThePeriodIsOfTheLatestPeriodSeen) {
  const std::string track = Format("Progresses.{0}", kTrophies);
  const auto cloud = [] {
    return Use<local::LocalDocumentStore>().Read(
        {"Users", UserData::UserId()})["Progresses"][std::to_string(kTrophies)];
  };
  // An older build reads the record, claims a step of its own, and writes the record whole without the period.
  const auto olderBuildWrites = [&](std::optional<int> claim) {
    // Starts from the record as it stands in the cloud, moves the given step from CanClaims to
    // Claimeds and writes the record back without its period.
    Json record = cloud();
    record.AsMap().erase("Period");
    if (claim) {
      Json::Array& claimeds = record.AsMap()["Claimeds"].AsArray();
      claimeds.push_back(*claim);
      std::erase(record.AsMap()["CanClaims"].AsArray(), Json(*claim));
    }
    Use<local::LocalDocumentStore>().Update({"Users", UserData::UserId()}, {{track, record}});
  };
  // Brings the track to period 1. In period 0 a missing period could not be told from one that was
  // read as the first.
  UserProgress::Ins()->ResetGroup(kTrophies);
  UserData::SetStat(kTrophies, 30);
  Claim(kTrophies, kTen);
  Seconds(1);
  ASSERT_EQ(cloud()["Period"], Json(1));

  // While the game runs.
  olderBuildWrites(kTwenty);
  // The write of this claim must join the older build's claim of the step at 20 and put the period
  // back.
  Claim(kTrophies, kThirty);
  Seconds(1);
  EXPECT_EQ(cloud()["Period"], Json(1));
  EXPECT_EQ(cloud()["Claimeds"], Json(Json::Array{kTen, kTwenty, kThirty}));
  // And at a start.
  olderBuildWrites(std::nullopt);
  // With no claim running, the start alone has to see the record without a period as one of period
  // 1.
  Restart();
  EXPECT_EQ(TrackOf(kTrophies).Period(), 1);
  EXPECT_EQ(TrackOf(kTrophies).Claimeds(), (std::vector{kTen, kTwenty, kThirty}));
  const double coins = Balance(kCoin);
  Claim(kTrophies, kTwenty);
  EXPECT_EQ(Balance(kCoin), coins) << "the older build claimed it";
  Seconds(1);
  EXPECT_EQ(cloud()["Period"], Json(1));
}

/// The device's milestones go into the new cloud document, or the next merge would take them away.
class MilestonesGoingToTheCloud : public MilestonesInTheCloud {
 protected:
  // Runs after the base constructor, which switched the cloud on, so the first start of the game
  // is without it.
  MilestonesGoingToTheCloud() { UseCloud(false); }
};

TEST_F(MilestonesGoingToTheCloud, ACloudDocumentMadeLaterHoldsWhatTheDeviceHad) {
  UserData::SetStat(kTrophies, 30);
  Claim(kTrophies, kTen);
  UseCloud(true);
  // The claim was made without a cloud; this start, under the new profile, has to carry it into
  // the new document.
  KillAndRestart();
  ASSERT_TRUE(UserProgress::Ins()->RemoteData());

  Reinstall();
  EXPECT_EQ(TrackOf(kTrophies).Claimeds(), std::vector{kTen});
  Claim(kTrophies, kTen);
  // The 100 come from the claim before the cloud existed. After the reinstall the local save is
  // gone, so the refusal can only rest on the cloud document.
  EXPECT_EQ(CoinsGained(), 100);
}

TEST_F(MilestonesInTheCloud, AResetTrackStaysClosedAfterAFreshInstall) {
  UserData::SetStat(kTrophies, 30);
  UserData::SetStat(kPremium, 1);
  // The premium stat goes back to 0 before the reset, so that nothing opens the side again on the
  // fresh install.
  UserData::SetStat(kPremium, 0);
  UserProgress::Ins()->ResetGroup(kTrophies);

  Reinstall();
  EXPECT_FALSE(TrackOf(kTrophies).PaidPremium());
  EXPECT_TRUE(TrackOf(kTrophies).PremiumCanClaims().empty());
  // The trophy stat is still 30 and the reset cleared the claims, so all three steps are reached
  // and open again.
  EXPECT_EQ(TrackOf(kTrophies).CanClaims(), (std::vector{kTen, kTwenty, kThirty})) << "the watchers unlock them again";
}

}  // namespace
}  // namespace kivra
