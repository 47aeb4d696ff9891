/*
 * Boots the game on sample content and checks that quest, milestone and achievement rewards are
 * paid once, through kills, reinstalls, day changes and the writes of a second device. Tests act
 * through the short helpers at the top, let time pass, then compare balances, points and counts on
 * screen, after a restart or in the stored cloud document. Quests is the base fixture,
 * QuestsInTheCloud adds a signed-in user and a cloud folder, and later fixtures add ways for a
 * second device to interfere. That device is played by direct writes to LocalDocumentStore or by
 * AtTheSameMoment, which lands a write just ahead of this device's own.
 */
#include "app/core_handler.h"
#include "features/collect/scene/collect_templates.h"
#include "features/quests/scene/quest_templates.h"
#include "features/quests/user_achievement.h"
#include "features/quests/user_quest.h"
#include "local/auth/local_auth.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "sdk/cloud/document_values.h"
#include "support/claim_race.h"
#include "support/same_moment.h"
#include "support/sample_screen_test.h"

namespace kivra {
namespace {

// Of the sample content
constexpr int kCash = 102, kCoin = 103, kLevel = 11, kExperience = 12, kTrophies = 13;
// The cloud paths below spell these ids out, as in "QuestGroups.401.Quests.4016" for the coin
// quest of the daily group, so a changed id must be changed in those strings too.
constexpr int kDaily = 401, kWeekly = 402;
constexpr int kLogIn = 4011, kBigSpender = 4012, kOnARoll = 4015, kEarnCoins = 4016, kHabit = 4021, kCollector = 4022,
              kLevelTwo = 4031, kLevelFive = 4032;
constexpr int kClimber = 1720, kFirstClimb = 1721, kSecondClimb = 1722;
constexpr double kDay = 24 * 60 * 60;

// Gives an empty pointer for a quest that has left its group, which tests use to check that it is
// gone. GroupOf below dereferences at once, so its group must exist.
std::shared_ptr<Quest> QuestOf(int id) { return UserQuest::Ins()->Find(id); }
QuestGroup& GroupOf(int id) { return *UserQuest::Ins()->FindGroup(id); }
std::vector<int> IdsIn(int groupId) { return ListExt::Map(UserQuest::Ins()->FindByGroup(groupId), &Quest::DetailId); }
double Balance(int currency) { return UserCurrency::Get(currency)->Value(); }
void Gain(int currency, double amount) { UserCurrency::Get(currency)->AddValue(amount); }
void Do(int actionId) { CoreEvents::DoAction(ActionData(actionId), 1); }
// Claims without the screen, so a test can repeat a claim whose button is no longer there to tap.
void Claim(int id) { UserQuest::DoClaim(QuestOf(id), 1); }

/// The booted game on the sample content, showing the daily quests.
class Quests : public SampleScreenTest {
 protected:
  // Fixtures on other content clear the flag in their constructors, so that no panel is built for
  // group 401.
  void OnScreen() override {
    if (showsQuests) BuildScreen();
  }

  void BuildScreen() {
    cash = kit::AddCollectingCounter(*canvas, kCash, {{0, 700}, {320, 92}}, *canvas);
    badge = kit::AddBadge(*cash->node, NotifyType::Quest);
    // The badge follows the coin quest alone: the login quest, complete since the boot, must not
    // light it.
    badge->questId = kEarnCoins;
    panel = kit::AddQuestPanel(*canvas, kDaily, {{0, -100}, {1000, 1400}});
    drawer = kit::AddQuestDrawer(*canvas);
  }

  // The clock moves before the login, so the login belongs to the new day and is counted there.
  void PassDays(int days) {
    Calendar::Advance(days * kDay);
    CoreHandler::Ins()->DoLogin();
    Seconds(1);
  }
  // Searches by id because the rows change places, as when a claimed quest moves down the list.
  // The callers dereference the result, so the quest must be on the panel.
  Ref<UIQuest> RowOf(int id) {
    return ListExt::Find(panel->Rows(), [&](const auto& row) { return row->Quest()->DetailId() == id; });
  }
  // Frames run first so that the panel has caught up with what the test just did; the row is
  // looked up only after that.
  void TapClaim(int id) {
    Frames();
    driver.Tap(RowOf(id)->claimButton->node);
  }

  // Read when the screen is built, so a fixture has to set it in its constructor.
  bool showsQuests = true;
  Ref<CollectCurrencyHandler> cash;
  Ref<UINotify> badge;
  Ref<UIQuestGroup> panel;
  Ref<QuestProgressDrawer> drawer;
};

// Follows one quest from gain to renewal. The player starts with 120 cash and 2500 coins; the coin
// quest pays 8 cash and 20 points, the login quest 100 coins.
TEST_F(Quests, ACoinGainIsShownClaimedOnceKeptAndRenewedTheNextDay) {
  EXPECT_EQ(drawer->titleText->Term(), "Good Morning") << "the boot's login waited for the drawer";
  // The drawer must have closed on the login quest first, or the check that the gain opens it
  // would prove nothing.
  ASSERT_TRUE(RunUntil([&] { return drawer->UIDrawer().IsClosed(); }));
  EXPECT_FALSE(badge->node->IsActiveSelf());

  Gain(kCoin, 1000);
  EXPECT_FALSE(drawer->UIDrawer().IsClosed());
  EXPECT_EQ(drawer->titleText->Term(), "Gold Rush");
  EXPECT_TRUE(badge->node->IsActiveSelf());
  EXPECT_TRUE(RunUntil([&] { return drawer->titleText->Term() == "Collector"; }));

  TapClaim(kEarnCoins);
  // Repeats the claim straight after the tap: 120 + 8 is 128, where a second payment would give
  // 136.
  Claim(kEarnCoins);
  EXPECT_EQ(Balance(kCash), 128);
  // The balance has already moved, but the counter keeps the old text until its animation lands,
  // hence the two seconds before it reads 128.
  EXPECT_EQ(cash->uiCurrency->valueText->GetText(), "120");
  EXPECT_EQ(cash->animConfig->MaxUnit(), 8);
  EXPECT_FALSE(badge->node->IsActiveSelf());
  EXPECT_EQ(RowOf(kEarnCoins)->node->SiblingIndex(), 5);
  Seconds(2);
  EXPECT_EQ(cash->uiCurrency->valueText->GetText(), "128");

  KillAndRestart();
  // The claim was made just before the kill, so this shows that it was saved along with its
  // payment: neither cash nor points move again.
  Claim(kEarnCoins);
  EXPECT_EQ(Balance(kCash), 128);
  EXPECT_EQ(GroupOf(kDaily).point, 20);

  // Holds on to the old day's quest object, complete but unclaimed, because after the renewal
  // QuestOf finds the new day's.
  const auto yesterdays = QuestOf(kLogIn);
  PassDays(1);
  EXPECT_EQ(GroupOf(kDaily).point, 0);
  EXPECT_FALSE(RowOf(kEarnCoins)->Quest()->claimed);
  EXPECT_EQ(QuestOf(kLogIn)->progress.value, 1);
  // The collector counts both currencies: 1000 coins gained and 8 cash from the claim.
  EXPECT_EQ(QuestOf(kCollector)->progress.value, 1008) << "the week is not over";
  EXPECT_NEAR(panel->refeshTimeText->Seconds(), GroupOf(kDaily).LastSeconds(), 2);
  // A claim through the outdated object pays nothing: the coins stay at 2500 + 1000, where the
  // login reward would make them 3600.
  UserQuest::DoClaim(yesterdays, 1);
  EXPECT_EQ(Balance(kCoin), 3500);
}

TEST_F(Quests, AMilestonePaysOnceAndOnlyWhenReached) {
  // Looks the milestone up at each call, since the restart builds a new screen and a kept
  // reference would point into the old one.
  const auto milestone = [&] { return panel->pointProgress->node->GetInChildren<UIQuestPointReward>(); };
  // No points are earned yet, so the claim must leave the starting 2500 coins alone.
  milestone()->ClaimReward();
  EXPECT_EQ(Balance(kCoin), 2500);

  Gain(kCoin, 1000);
  // The points of both claims together reach the milestone.
  TapClaim(kLogIn);
  TapClaim(kEarnCoins);
  EXPECT_TRUE(UserQuest::Ins()->HavePointReward(kDaily));
  driver.Tap(milestone()->button->node);
  EXPECT_TRUE(milestone()->claimedNode->IsActiveSelf());

  KillAndRestart();
  milestone()->ClaimReward();
  // The start, the gain, the login quest's 100 and the milestone's 300 make 3900. A second payment
  // after the kill would make 4200.
  EXPECT_EQ(Balance(kCoin), 2500 + 1000 + 100 + 300);
  EXPECT_FALSE(UserQuest::Ins()->HavePointReward(kDaily));
}

TEST_F(Quests, ARegeneratedGroupPaysTheRewardsOfThePlayersLayer) {
  UserData::SetStat(kLevel, 5);
  // The group was made at boot, before the level changed, so it has to be regenerated to take the
  // rewards for level 5. The login quest then pays 300 coins instead of the 100 seen in the
  // milestone test, and the restart checks that the new amount was saved.
  UserQuest::Ins()->ForceRefreshAndActive(kDaily);
  Restart();
  Claim(kLogIn);
  EXPECT_EQ(Balance(kCoin), 2500 + 300);
}

TEST_F(Quests, AClaimedAchievementStaysClaimedAfterAKill) {
  // Claims by id, past the list and its button, so that the repeat after the kill does not depend
  // on what the screen offers.
  const auto claim = [](int id) { UserAchievement::Ins()->Claim(UserAchievement::Ins()->Find(id)); };
  UserData::SetStat(kLevel, 2);
  kit::AddAchievementList(*canvas, kClimber, {{}, {1000, 700}});
  Frames(2);
  EXPECT_TRUE(UserAchievement::Ins()->HaveAchievementReward(kClimber));
  driver.TapButton("Climber Group/Achievement/Claim");
  EXPECT_EQ(Balance(kCash), 125);

  KillAndRestart();
  claim(kFirstClimb);
  // The first step is already claimed and the second is not yet due at level 2, so neither adds to
  // the 120 + 5 cash.
  claim(kSecondClimb);
  EXPECT_EQ(Balance(kCash), 125);
  EXPECT_FALSE(UserAchievement::Ins()->HaveAchievementReward(kClimber));
}

/// With cloud storage. The parameter says whether the server keeps the deadlines too.
class QuestsInTheCloud : public Quests, public testing::WithParamInterface<bool> {
 protected:
  QuestsInTheCloud() {
    // Fixed here, while the data folder is still the first one: Reinstall and StartOn move to
    // other data folders later, and the cloud must stay where it is for them to share it.
    game.cloudFolder = options.dataFolder / "shared-cloud";
    // The doubled braces are literal ones for Format; {0} becomes the test's parameter as true or
    // false.
    PatchAsset("Profiles", Format(R"({{"profiles": [{{"id": 1, "name": "Cloud", "authenticateUser": true,
                                                     "storeRemoteData": true, "syncDate": {0}}}]}})",
                                  GetParam()));
  }

  // Each start signs in as the same user, so a fresh folder or the tablet reaches the same
  // document.
  void OnInstalled() override { Use<local::LocalAuth>().SignInAs("ann"); }
  // The second before the switch lets waiting writes reach the cloud; whatever is still unsent
  // stays behind in the old folder. The new folder is empty, so everything found after the start
  // came from the cloud.
  void Reinstall() {
    Seconds(1);
    options.dataFolder /= "fresh";
    KillAndRestart();
  }
};

// Covers only the tests written on this very fixture. A derived fixture needs an instantiation of
// its own, as those below have.
INSTANTIATE_TEST_SUITE_P(ServerDeadlines, QuestsInTheCloud, testing::Bool());

// Runs with and without deadlines on the server, and the week's end must come out the same in both
// cases.
TEST_P(QuestsInTheCloud, AFreshInstallRestoresClaimsCountsAndDeadlines) {
  Gain(kCoin, 1000);
  Claim(kEarnCoins);
  UserData::SetStat(kLevel, 2);
  Claim(kLevelTwo);
  UserData::SetStat(kLevel, 5);
  // Taken before the reinstall, because the group object belongs to the running game and is
  // replaced by the new one.
  const DateTime weekEnd = GroupOf(kWeekly).refreshTime.LocalTime();
  const std::int64_t collected = QuestOf(kCollector)->progress.value;

  Reinstall();
  Claim(kEarnCoins);
  EXPECT_EQ(Balance(kCash), 128);
  EXPECT_EQ(GroupOf(kDaily).point, 20);
  // A claimed step of the journey leaves its group, while a claimed daily quest stays and is
  // marked. Both outcomes have to come back from the cloud.
  EXPECT_FALSE(QuestOf(kLevelTwo));
  EXPECT_TRUE(QuestOf(kLevelFive)->AwaitsClaim());
  EXPECT_NEAR(GroupOf(kWeekly).refreshTime.LocalTime().SecondsSince(weekEnd), 0, 2);

  Calendar::Advance(kDay);
  Restart();
  EXPECT_FALSE(QuestOf(kEarnCoins)->claimed);
  // One day on, the daily quest is open again, but the weekly count goes on from where it stood.
  EXPECT_EQ(QuestOf(kCollector)->progress.value, collected);
}

// Both devices start from the same stored count, and one counts 30 and the other 20 without seeing
// each other. The sum of 50 shows that they send what they added, not their totals, of which the
// later would replace the earlier.
TEST_P(QuestsInTheCloud, WhatTwoDevicesCountOfflineAddsUp) {
  const std::filesystem::path phone = options.dataFolder, tablet = phone / "tablet";
  const auto gainOffline = [&](double coins) {
    GoOffline();
    Gain(kCoin, coins);
    Seconds(1);
  };
  Seconds(1);
  const std::int64_t collected = QuestOf(kCollector)->progress.value;
  gainOffline(30);
  StartOn(tablet);
  // The phone's 30 are still in its own folder, so the tablet sees the count as it was before
  // them.
  EXPECT_EQ(QuestOf(kCollector)->progress.value, collected);
  gainOffline(20);
  // This start sends the phone's 30; the tablet's next start sends its 20 and reads both. The
  // phone needs one more start to see the tablet's share.
  StartOn(phone);
  StartOn(tablet);
  EXPECT_EQ(QuestOf(kCollector)->progress.value, collected + 50);
  StartOn(phone);
  EXPECT_EQ(QuestOf(kCollector)->progress.value, collected + 50);
}

TEST_P(QuestsInTheCloud, AnotherDevicesNewDayStandsAndWhatThisOneCountsInItIsAdded) {
  const auto cloud = [] {
    return Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["QuestGroups"]["401"];
  };
  Gain(kCoin, 300);
  Seconds(1);
  EXPECT_EQ(cloud()["Quests"]["4016"]["Progress"], Json(300));

  // The tablet's new day lands first, with 20 counted in it.
  AtTheSameMoment tablet(
      Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
      [](const AtTheSameMoment::Fields& fields) { return fields.contains("QuestGroups.401"); },
      [](AtTheSameMoment::Fields& fields) { sdk::SetField(fields["QuestGroups.401"], "Quests.4016.Progress", 20); });
  // This device renews its own group from 300 to 0 and finds the new day already stored. It must
  // neither overwrite the 20 nor subtract its old 300, which would leave -280.
  PassDays(1);
  EXPECT_TRUE(tablet.Wrote());
  EXPECT_EQ(cloud()["Quests"]["4016"]["Progress"], Json(20));
  Gain(kCoin, 50);
  Seconds(1);
  // The 50 is added to the tablet's 20, although this device counted it in a day that it had
  // started itself.
  EXPECT_EQ(cloud()["Quests"]["4016"]["Progress"], Json(70));
  // No count anywhere in the cloud went below 0 on the way.
  const Json stored = Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()});
  for (const auto& [groupId, group] : stored["QuestGroups"].AsMap()) {
    EXPECT_GE(group["Point"].AsDouble(), 0) << groupId;
    for (const auto& [questId, quest] : group["Quests"].AsMap()) EXPECT_GE(quest["Progress"].AsDouble(), 0) << questId;
  }
  Restart();
  EXPECT_EQ(QuestOf(kEarnCoins)->progress.value, 70);
}

// The tablet's write sets only the flag and pays nothing, so the balance here shows whether this
// device pays for a claim that it did not make.
TEST_P(QuestsInTheCloud, AClaimOnAnotherDeviceStaysMadeWhileThisOneCountsOnAndPaysOnce) {
  Gain(kCoin, 1000);
  Seconds(1);
  ASSERT_TRUE(QuestOf(kEarnCoins)->AwaitsClaim());
  // The tablet claims it: its write sets the flag.
  Use<local::LocalDocumentStore>().Update({"Users", UserData::UserId()},
                                          {{"QuestGroups.401.Quests.4016.Claimed", true}});
  // This count belongs to the same quest record as the flag, and writing it must not put Claimed
  // back to false.
  Gain(kCoin, 50);
  Seconds(1);
  EXPECT_EQ(Use<local::LocalDocumentStore>().Read(
                {"Users", UserData::UserId()})["QuestGroups"]["401"]["Quests"]["4016"]["Claimed"],
            Json(true));

  Restart();
  // Read after the restart, so that the comparison measures the repeated claim alone.
  const double cash = Balance(kCash);
  EXPECT_TRUE(QuestOf(kEarnCoins)->claimed);
  Claim(kEarnCoins);
  EXPECT_EQ(Balance(kCash), cash);
}

// The coin quest stays in its group when claimed, and the first steps of the journey leave it. The journey renews on no
// deadline, so the moment at which each device made it marks no period.
TEST_P(QuestsInTheCloud, AClaimNotYetSentStaysMadeAndPaidOnceWhereAnotherDeviceWroteTheQuestSince) {
  Gain(kCoin, 1000);
  UserData::SetStat(kLevel, 2);
  Seconds(1);
  GoOffline();
  Claim(kEarnCoins);
  Claim(kLevelTwo);
  const double cash = Balance(kCash), coins = Balance(kCoin);
  Seconds(1);
  // The tablet, unaware of the claims, counts the coin quest on, and writes the journey as it made it a moment later.
  local::LocalDocumentStore& store = Use<local::LocalDocumentStore>();
  const sdk::DocumentReference document{"Users", UserData::UserId()};
  // The tablet's version of the deadline is built from the stored one, so the two differ by
  // exactly the 40 seconds added below.
  const Json made = store.Read(document)["QuestGroups"]["403"]["NextRefreshTime"];
  // The link is open just for the tablet's write. No frame runs before it closes again, so this
  // device's waiting claims stay unsent and it does not act on the write before the restart.
  store.link.offline = false;
  store.Update(document, {{"QuestGroups.401.Quests.4016.Progress", 1100},
                          {"QuestGroups.403.NextRefreshTime", Json(made.AsTimestamp().AddSeconds(40))},
                          {"QuestGroups.403.Quests.4031.Progress", 3}});
  store.link.offline = true;

  // The first start merges the waiting claims with the tablet's write and sends the result; the
  // second loads what came of it. Both must show the same state and pay nothing more.
  for (int start = 0; start < 2; ++start) {
    Restart();
    EXPECT_TRUE(QuestOf(kEarnCoins)->claimed);
    EXPECT_FALSE(QuestOf(kLevelTwo)) << "it left with its claim";
    EXPECT_TRUE(QuestOf(kLevelFive));
    Claim(kEarnCoins);
    EXPECT_EQ(Balance(kCash), cash);
    EXPECT_EQ(Balance(kCoin), coins);
    Seconds(1);
  }
  const Json groups = Use<local::LocalDocumentStore>().Read(document)["QuestGroups"];
  EXPECT_EQ(groups["401"]["Quests"]["4016"]["Claimed"], Json(true));
  EXPECT_NE(groups["401"]["Quests"]["4016"]["ClaimedBy"], Json("")) << "the claimant is this device's run";
  EXPECT_FALSE(groups["403"]["Quests"].Find("4031"));
  // The tablet wrote quest 4031 again after it had left here. Listing it as removed is what keeps
  // it from coming back into the group.
  EXPECT_EQ(groups["403"]["RemovedQuests"], Json(Json::Array{4031}));
}

/// A start of the same device, with `onStart` run before its first frame.
class QuestsCarriedOn : public QuestsInTheCloud {
 protected:
  void OnInstalled() override {
    QuestsInTheCloud::OnInstalled();
    // The exchange empties the hook before it is called, so it runs at one start and not at later
    // ones. The sign-in comes first, as on any start.
    if (onStart) std::exchange(onStart, nullptr)();
  }

  // Set just before a restart. It may refer to the test's locals, because it runs while the test
  // is still in progress.
  std::function<void()> onStart;
};

INSTANTIATE_TEST_SUITE_P(ServerDeadlines, QuestsCarriedOn, testing::Bool());

// A quest's count is written inside its record, which is merged with the store's: a count that a copy of the data
// folder carried on as well, and that this device counted on top of before its first write left, counts once.
TEST_P(QuestsCarriedOn, ACountThatACopyOfTheFolderCarriedOnAsWellCountsOnceWithWhatIsCountedOnTop) {
  const sdk::DocumentReference document{"Users", UserData::UserId()};
  const auto stored = [&] {
    return Use<local::LocalDocumentStore>().Read(document)["QuestGroups"]["401"]["Quests"]["4016"]["Progress"];
  };
  Gain(kCoin, 100);
  Seconds(1);
  // The base of the sums below: 100 here, 130 with the offline gain and 135 with the last one.
  const std::int64_t counted = QuestOf(kEarnCoins)->progress.value;
  ASSERT_EQ(stored(), Json(counted));
  GoOffline();
  Gain(kCoin, 30);
  Seconds(1);

  // The next start carries the 30 on, and its first write of them is beaten by the copy's, which carries the same on
  // under the same name; this device's write never leaves, and it wins 5 more before it writes again.
  onStart = [&] {
    local::LocalDocumentStore& store = Use<local::LocalDocumentStore>();
    store.link.onRequest.Connect(
        *app, [&store, document, done = false](const std::string& operation, const Json& sent) mutable {
          if (done || operation != "update" || !AtTheSameMoment::Touching("QuestGroups.401")(sent["fields"].AsMap())) {
            return;
          }
          // Set before the copy's own update, which is a request too and would otherwise enter
          // this handler again.
          done = true;
          AtTheSameMoment::Fields theirs;
          for (const auto& [path, value] : sent["fields"].AsMap()) {
            // The copy sends the same fields, but its note under "Writes." gets another name, so
            // that the stored note is not this device's own.
            theirs[path.starts_with("Writes.") ? std::string("Writes.the-copy") : path] = value;
          }
          // Waits until the copy's write is stored before the link is cut; only then does this
          // device's request fail behind it.
          store.Update(document, std::move(theirs)).Result();
          store.link.offline = true;
        });
  };
  KillAndRestart();
  ASSERT_EQ(stored(), Json(counted + 30));
  Gain(kCoin, 5);
  Seconds(1);
  Use<local::LocalDocumentStore>().link.offline = false;
  Seconds(1);
  // The 30 is in the store through the copy, so only the 5 is new: 135. Sending the 30 again would
  // give 165.
  EXPECT_EQ(stored(), Json(counted + 35));
  EXPECT_EQ(QuestOf(kEarnCoins)->progress.value, counted + 35);
}

/// Where the cloud copy keeps the run whose claim of the coin quest it took first.
constexpr std::string_view kClaimant = "QuestGroups.401.Quests.4016.ClaimedBy";

// Sets this device's claim against one by the tablet. ExpectPaidOnce measures from `cash` and
// `points`, so a test or helper must fill them before the claim; the 8 and 20 it adds are the coin
// quest's cash and points.
class QuestClaimsOnTwoDevices : public QuestsInTheCloud {
 protected:
  Json Cloud(std::string_view path) {
    return sdk::FieldAt(Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()}), path);
  }
  /// Once the claim has settled, in the cloud and after a restart: paid once, by the tablet. This device holds what
  /// it knows of the tablet's payment, `seen` of 1.
  void ExpectPaidOnce(int seen) {
    // Leaves time for the claim to be sent, refused and taken back. With `seen` 0 the balance goes
    // cash + 8 - 8; with 1 it also has the 8 that the tablet paid.
    Seconds(2);
    EXPECT_EQ(Balance(kCash), cash + seen * 8) << "what this device paid is taken back";
    EXPECT_EQ(GroupOf(kDaily).point, points + seen * 20);
    EXPECT_EQ(Cloud("Currencies.102"), Json(cash + 8));
    EXPECT_EQ(Cloud("QuestGroups.401.Point"), Json(points + 20));
    EXPECT_EQ(Cloud(kClaimant), Json("tablet"));
    // A start loads the cloud's totals, so from here on both cases of `seen` end at one payment.
    Restart();
    EXPECT_EQ(Balance(kCash), cash + 8);
    EXPECT_EQ(GroupOf(kDaily).point, points + 20);
    EXPECT_TRUE(QuestOf(kEarnCoins)->claimed);
    Claim(kEarnCoins);
    EXPECT_EQ(Balance(kCash), cash + 8);
  }

  /// This device claims the coin quest offline, and then the tablet claims it online before this device starts again.
  void ClaimOfflineWhileTheTabletClaimsFirst() {
    Gain(kCoin, 1000);
    Seconds(1);
    cash = Balance(kCash);
    points = GroupOf(kDaily).point;
    GoOffline();
    Claim(kEarnCoins);
    EXPECT_EQ(Balance(kCash), cash + 8);
    Seconds(1);
    local::LocalDocumentStore& store = Use<local::LocalDocumentStore>();
    store.link.offline = false;
    // Totals can be written here because this device's own 8 cash and 20 points have not reached
    // the cloud: they are what it held before, plus the tablet's single payment.
    store.Update({"Users", UserData::UserId()}, {{"QuestGroups.401.Quests.4016.Claimed", true},
                                                 {std::string(kClaimant), "tablet"},
                                                 {"Currencies.102", cash + 8},
                                                 {"QuestGroups.401.Point", points + 20}});
    store.link.offline = true;
    // The restart comes with the offline claim still waiting, so the device meets the tablet's
    // claim while it loads.
    Restart();
  }

  /// The tablet makes the same claim as this device's next write that names a claimant at `claimant`, and it lands
  /// just before.
  void TabletClaimsFirst(std::string claimant) {
    tablet.emplace(
        Use<local::LocalDocumentStore>(), sdk::DocumentReference{"Users", UserData::UserId()},
        [claimant](const AtTheSameMoment::Fields& fields) {
          return std::ranges::any_of(fields, [&](const auto& field) {
            // A claimant can be written as a field of its own or as part of a larger one, such as
            // the whole of "QuestGroups.401"; both forms count as a match.
            return field.first == claimant || sdk::IsInside(claimant, field.first);
          });
        },
        [claimant](AtTheSameMoment::Fields& fields) {
          for (auto& [path, value] : fields) {
            if (path == claimant) value = "tablet";
            // Drops the outer path and its dot: for "QuestGroups.401" the first 16 characters go,
            // leaving "Quests.4016.ClaimedBy" to be set inside the value.
            if (sdk::IsInside(claimant, path)) sdk::SetField(value, claimant.substr(path.size() + 1), "tablet");
          }
        });
  }
  std::int64_t Count(int questId) { return QuestOf(questId)->progress.value; }
  Json CloudCount(int questId) {
    return Cloud(Format("QuestGroups.{0}.Quests.{1}.Progress", QuestOf(questId)->GroupId(), questId));
  }

  // Hides the on-screen counter that Quests keeps under the same name; here it is the cash balance
  // before the claim.
  double cash = 0;
  int points = 0;
  // Empty until a test arms it, so that the writes before that point go through untouched.
  std::optional<AtTheSameMoment> tablet;
};

INSTANTIATE_TEST_SUITE_P(ServerDeadlines, QuestClaimsOnTwoDevices, testing::Bool());

// Each claim of a daily quest counts towards the week's habit, and the cash that it pays towards the collector.
TEST_P(QuestClaimsOnTwoDevices, BothAtTheSameMomentPayOnceAndThisDeviceSawItsRewardAtOnce) {
  // This device pays itself at once and loses the claim only when its write arrives, so the checks
  // before the wait expect the reward and those after it expect it gone.
  Gain(kCoin, 1000);
  Seconds(1);
  cash = Balance(kCash);
  points = GroupOf(kDaily).point;
  const std::int64_t habit = Count(kHabit), collected = Count(kCollector);
  // Armed after the earlier writes have settled and before the claim, so the claim's own write is
  // the one that is beaten.
  TabletClaimsFirst(std::string(kClaimant));
  Claim(kEarnCoins);
  EXPECT_EQ(Balance(kCash), cash + 8);
  EXPECT_EQ(GroupOf(kDaily).point, points + 20);
  EXPECT_EQ(Count(kHabit), habit + 1);
  EXPECT_EQ(Count(kCollector), collected + 8);
  Seconds(1);
  ASSERT_TRUE(tablet->Wrote());
  // One claim and 8 cash are counted in the cloud. Had both devices' shares gone in, they would be
  // 2 and 16.
  EXPECT_EQ(CloudCount(kHabit), Json(habit + 1));
  EXPECT_EQ(CloudCount(kCollector), Json(collected + 8));
  ExpectPaidOnce(0);
  EXPECT_EQ(Count(kHabit), habit + 1);
  EXPECT_EQ(Count(kCollector), collected + 8);
}

// The experience that it pays is an amount, which the cloud adds up over the devices; the take-back is no spend.
TEST_P(QuestClaimsOnTwoDevices, ABeatenClaimGivesBackTheExperienceItAddedAndItsCountTowardsTheWeek) {
  // Completes quest 4015, which pays 50 experience.
  CoreEvents::DoAction({.id = 52, .arg1 = 5}, 1);
  Seconds(1);
  ASSERT_TRUE(QuestOf(kOnARoll)->AwaitsClaim());
  const double experience = UserData::Stat(kExperience).AsDouble();
  const std::int64_t habit = Count(kHabit);
  TabletClaimsFirst("QuestGroups.401.Quests.4015.ClaimedBy");
  Claim(kOnARoll);
  EXPECT_EQ(UserData::Stat(kExperience).AsDouble(), experience + 50);
  Seconds(2);
  ASSERT_TRUE(tablet->Wrote());
  EXPECT_EQ(UserData::Stat(kExperience).AsDouble(), experience) << "what this device paid is taken back";
  EXPECT_EQ(Count(kHabit), habit);
  // The cloud keeps the tablet's 50, while this device has taken back its own and stands 50 lower
  // until the restart loads the stored amount.
  EXPECT_EQ(Cloud("Stats.12"), Json(experience + 50));
  EXPECT_EQ(CloudCount(kHabit), Json(habit + 1));
  Restart();
  EXPECT_EQ(UserData::Stat(kExperience).AsDouble(), experience + 50);
  EXPECT_EQ(Count(kHabit), habit + 1);
  EXPECT_EQ(Cloud("QuestGroups.401.Quests.4015.ClaimedBy"), Json("tablet"));
}

TEST_P(QuestClaimsOnTwoDevices, OneMadeOfflineThatTheOtherDeviceMadeFirstPaysOnce) {
  ClaimOfflineWhileTheTabletClaimsFirst();
  // The helper has already restarted, so this device knows of the tablet's payment and `seen` is
  // 1.
  ExpectPaidOnce(1);
}

TEST_P(QuestClaimsOnTwoDevices, AMilestoneClaimedOnBothAtTheSameMomentPaysOnce) {
  Gain(kCoin, 1000);
  Claim(kLogIn);
  // The points of the two claims reach the first milestone; the wait then settles them before the
  // tablet is brought in.
  Claim(kEarnCoins);
  Seconds(1);
  // Used only up to the claim. The helper restarts the game, so the group is looked up afresh
  // afterwards.
  QuestGroup& daily = GroupOf(kDaily);
  const PointReward& first = *daily.Detail()->pointRewards.front();
  const int milestone = first.point;
  ASSERT_TRUE(daily.AwaitsClaim(milestone));
  const std::int64_t collected = Count(kCollector), spent = Count(kBigSpender);
  // The helper gets the steps as functions: make the claim, let time pass and start again.
  ExpectABeatenClaimPaysOnce(Use<local::LocalDocumentStore>(), "QuestGroups.401.PointClaimedBy",
                             Format("QuestGroups.401.PointClaimedBy.{0}", milestone),
                             {[&] { UserQuest::Ins()->ClaimMilestone(daily, first, 1); },
                              [&](double seconds) { Seconds(seconds); }, [&] { Restart(); }});
  EXPECT_FALSE(GroupOf(kDaily).AwaitsClaim(milestone)) << "it stays claimed";
  EXPECT_EQ(Count(kCollector), collected + 300) << "its coins counted once";
  EXPECT_EQ(Count(kBigSpender), spent) << "taking them back spent nothing";
}

/// With the tablet's claim of the coin quest, when `claims` is set, written at a start just before this device's first
/// write of the daily quests.
class QuestsClaimedAtAStart : public QuestsInTheCloud {
 protected:
  void OnInstalled() override {
    QuestsInTheCloud::OnInstalled();
    // Drops the writer of an earlier start, even when this start needs no new one.
    tablet.reset();
    if (!claims) return;
    tablet.emplace(
        Use<local::LocalDocumentStore>(), sdk::DocumentReference{"Users", "ann"},
        AtTheSameMoment::Touching("QuestGroups.401"),
        AtTheSameMoment::Writes({{"QuestGroups.401.Quests.4016.Claimed", true}, {std::string(kClaimant), "tablet"}},
                                AtTheSameMoment::OwnNote));
  }

  // Read at each start, so it takes effect at the next one and stays until it is changed.
  bool claims = false;
  std::optional<AtTheSameMoment> tablet;
};

INSTANTIATE_TEST_SUITE_P(ServerDeadlines, QuestsClaimedAtAStart, testing::Bool());

TEST_P(QuestsClaimedAtAStart, ACountKeptUnsentThroughAKillLeavesTheTabletsClaimMade) {
  const auto cloud = [](std::string_view path) {
    return sdk::FieldAt(Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()}), path);
  };
  // Lets the boot's own writes reach the cloud, so the gain alone is left waiting.
  Seconds(1);
  GoOffline();
  Gain(kCoin, 1000);
  Seconds(1);
  ASSERT_TRUE(QuestOf(kEarnCoins)->AwaitsClaim());
  claims = true;
  KillAndRestart();
  Seconds(1);
  EXPECT_TRUE(tablet->Wrote());
  EXPECT_EQ(cloud("QuestGroups.401.Quests.4016.Claimed"), Json(true));
  EXPECT_EQ(cloud(kClaimant), Json("tablet"));
  // The stored quest has to combine both devices: the claim and claimant of the tablet and the
  // 1000 that this one had kept unsent.
  EXPECT_EQ(cloud("QuestGroups.401.Quests.4016.Progress"), Json(1000));
  // The last start must find the claim in the cloud, not have the tablet write it again.
  claims = false;
  Restart();
  EXPECT_TRUE(QuestOf(kEarnCoins)->claimed);
}

TEST_P(QuestsInTheCloud, PointsOfAClaimOfTheDayBeforeAnotherDevicesNewDayAddNothingToIt) {
  const auto cloud = [] {
    return Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["QuestGroups"]["401"];
  };
  Gain(kCoin, 1000);
  Seconds(1);
  ASSERT_TRUE(QuestOf(kEarnCoins)->AwaitsClaim());
  // The tablet's new day, which it reached first: nothing counted or claimed in it yet.
  Json newDay = cloud();
  ASSERT_TRUE(newDay.IsMap());
  // A deadline one day later is what makes the record the next day's; the points and quests start
  // out empty.
  sdk::SetField(newDay, "NextRefreshTime", Json(newDay["NextRefreshTime"].AsTimestamp().AddSeconds(kDay)));
  sdk::SetField(newDay, "Point", 0);
  sdk::SetField(newDay, "Quests", Json::Map{});
  AtTheSameMoment tablet(
      Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()}, AtTheSameMoment::Touching("QuestGroups.401"),
      AtTheSameMoment::Writes({{"QuestGroups.401", newDay}},
                              [](std::string_view path) { return !path.starts_with("QuestGroups."); }));
  Claim(kEarnCoins);
  // Makes sure that the claim did earn points here, as otherwise the zero expected in the cloud
  // would prove nothing.
  ASSERT_GT(GroupOf(kDaily).point, 0);
  Seconds(1);
  ASSERT_TRUE(tablet.Wrote());
  // The points belong to the day that the tablet has already left, so they are dropped instead of
  // being added to the new one.
  EXPECT_EQ(cloud()["Point"], Json(0));
  EXPECT_EQ(cloud()["Quests"], Json(Json::Map{}));
}

/// On tests/content/quest_rules, whose group 4x0 has the quests 4x1, 4x2... and counts the action 4x.
class QuestRules : public QuestsInTheCloud {
 protected:
  QuestRules() {
    UseContent("quest_rules");
    showsQuests = false;
  }
};

// Run with the deadlines kept by the device only, as these tests are about drawing and following
// up.
INSTANTIATE_TEST_SUITE_P(DeviceDeadlines, QuestRules, testing::Values(false));

TEST_P(QuestRules, RefreshesDrawBySlotOrUpToTheLimit) {
  ASSERT_EQ(IdsIn(420).size(), 2u);
  EXPECT_EQ(IdsIn(420).front(), 423);
  EXPECT_EQ(IdsIn(410), (std::vector{411, 412, 413})) << "loading ignores slots";

  Do(41);
  // IdsIn returns a list of its own, so the loop is unharmed when the last claim completes the
  // group and a new draw replaces its quests.
  for (const int id : IdsIn(410)) Claim(id);
  const std::vector<int> drawn = IdsIn(410);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn.back(), 413);
  // The new draw starts without progress, so the single action counted before the claims completes
  // nothing in it.
  EXPECT_FALSE(UserQuest::Ins()->HaveReward(410));

  Reinstall();
  EXPECT_EQ(IdsIn(410).size(), 2u);
  // The same two quests have to come back from the cloud; another draw on the empty folder could
  // pick differently.
  EXPECT_TRUE(QuestOf(drawn.front()) && QuestOf(413));
}

TEST_P(QuestRules, ACompletedGroupMakesWayForItsFollowUp) {
  Do(43);
  Claim(431);
  EXPECT_TRUE(TakeError("quest group id 499 because group id not exists"));
  EXPECT_EQ(QuestOf(441)->progress.value, 1) << "today's login counts once";

  Reinstall();
  // The follow-up that does not exist is looked for again when the stored groups are loaded, so
  // the error comes a second time.
  EXPECT_TRUE(TakeError("quest group id 499"));
  // The finished group remains as a record marked removed, with no quests, which keeps the empty
  // folder from starting it over.
  EXPECT_TRUE(GroupOf(430).removed);
  EXPECT_TRUE(IdsIn(430).empty());
  EXPECT_GT(GroupOf(440).LastSeconds(), 0);
}

TEST_P(QuestRules, AQuestThatClaimsItselfGivesItsPointsOnceAndNothingElse) {
  Do(45);
  Reinstall();
  // The quest has already claimed itself, so doing the action again after the reinstall must leave
  // the points at 5, not 10. The cash stays at the starting 120.
  Do(45);
  EXPECT_EQ(GroupOf(450).point, 5);
  EXPECT_EQ(Balance(kCash), 120);
}

/// What this device does in group 410 while the tablet, at the same moment, renews it on completion and claims a
/// quest of the new draw.
struct WhileTheTabletRenews {
  std::string_view name;
  std::function<void()> act;
  /// Whether this device renews the group too, into the same period as the tablet's.
  bool renews = false;
};
// GoogleTest finds this through the parameter's namespace and prints the name in place of the raw
// bytes.
void PrintTo(const WhileTheTabletRenews& each, std::ostream* out) { *out << each.name; }

/// Group 410, which renews on completion, in the cloud.
class QuestRenewals : public Quests {
 protected:
  // Repeats the cloud setup instead of deriving from QuestsInTheCloud, whose constructor needs a
  // bool parameter. That allows plain TEST_F tests here and another parameter type in the class
  // below.
  QuestRenewals() {
    UseContent("quest_rules");
    showsQuests = false;
    game.cloudFolder = options.dataFolder / "shared-cloud";
    PatchAsset("Profiles", R"({"profiles": [{"id": 1, "name": "Cloud", "authenticateUser": true,
                                             "storeRemoteData": true}]})");
  }
  void OnInstalled() override { Use<local::LocalAuth>().SignInAs("ann"); }

  static Json Cloud() {
    return Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["QuestGroups"]["410"];
  }
  /// The group as the tablet renews it, with 412 of the new draw claimed.
  static Json Renewed() {
    // Starts from the stored group and replaces four members, so the rest stay as they are in the
    // cloud. The group must have been stored before this is called.
    Json renewed = Cloud();
    for (const auto& [member, value] :
         Json::Map{{"Period", 1},
                   {"Completed", false},
                   {"RemovedQuests", Json::Array{}},
                   {"Quests", Json::Map{{"412", Archive::Write(remotedata::RemoteQuest{412, true, 1})},
                                        {"413", Archive::Write(remotedata::RemoteQuest{413})}}}}) {
      renewed.AsMap()[member] = value;
    }
    return renewed;
  }
  /// Lands `renewed` first, at the same moment as this device's next write to the group.
  static std::unique_ptr<AtTheSameMoment> TabletWrites(Json renewed) {
    return std::make_unique<AtTheSameMoment>(
        Use<local::LocalDocumentStore>(), sdk::DocumentReference{"Users", UserData::UserId()},
        AtTheSameMoment::Touching("QuestGroups.410"),
        AtTheSameMoment::Writes({{"QuestGroups.410", std::move(renewed)}},
                                [](std::string_view path) { return !path.starts_with("QuestGroups."); }));
  }
};

class QuestsOverARenewal : public QuestRenewals, public testing::WithParamInterface<WhileTheTabletRenews> {};

INSTANTIATE_TEST_SUITE_P(ThisDevice, QuestsOverARenewal,
                         testing::Values(WhileTheTabletRenews{"ClaimsInTheOldPeriod", [] { Claim(411); }},
                                         WhileTheTabletRenews{"ClaimsAQuestThatLeavesOnItsClaim", [] { Claim(413); }},
                                         WhileTheTabletRenews{"RenewsToo",
                                                              [] {
                                                                // Claiming the three quests completes the group, so
                                                                // this device draws again and reaches period 1 by
                                                                // itself.
                                                                for (const int id : {413, 411, 412}) Claim(id);
                                                              },
                                                              /*renews=*/true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(QuestsOverARenewal, TheRenewalStandsWithWhatTheTabletClaimedSinceAndNothingOfTheOldPeriodComesBack) {
  const auto cloud = &Cloud;
  Do(41);
  Seconds(1);
  ASSERT_EQ(IdsIn(410), (std::vector{411, 412, 413}));
  const Json renewed = Renewed();
  ASSERT_TRUE(renewed.IsMap());
  // Armed before the action, and with the group as it stood before it, so that both devices leave
  // from the same period.
  const auto tablet = TabletWrites(renewed);
  GetParam().act();
  Seconds(1);
  ASSERT_TRUE(tablet->Wrote());
  EXPECT_EQ(cloud()["Period"], Json(1));
  EXPECT_EQ(cloud()["RemovedQuests"], Json(Json::Array{}));
  // Whatever this device did, the stored quests are exactly the tablet's: 412 claimed, 413 open
  // and no 411 from the old period.
  EXPECT_EQ(cloud()["Quests"], renewed["Quests"]);

  // Checked before and after a restart. The inner ASSERT leaves only this function, and the test
  // itself goes on.
  const auto showsTheRenewal = [] {
    std::vector<int> ids = IdsIn(410);
    std::ranges::sort(ids);
    EXPECT_EQ(ids, (std::vector{412, 413}));
    ASSERT_TRUE(QuestOf(412) && QuestOf(413));
    EXPECT_TRUE(QuestOf(412)->claimed) << "the tablet claimed it in this period";
    EXPECT_FALSE(QuestOf(413)->claimed);
    EXPECT_EQ(GroupOf(410).period, 1);
  };
  // A device left in the old period takes the new one as soon as the store shows it, not at its next start.
  if (!GetParam().renews) {
    SCOPED_TRACE("before a restart");
    showsTheRenewal();
    const double cash = Balance(kCash);
    Claim(412);
    Seconds(1);
    EXPECT_EQ(Balance(kCash), cash);
    EXPECT_EQ(cloud()["Quests"], renewed["Quests"]);
  }
  Restart();
  showsTheRenewal();
}

TEST_F(QuestRenewals, TwoRenewalsInARowPassTheTabletsOneMadeFromTheSamePeriod) {
  Do(41);
  Seconds(1);
  // The tablet's record says period 1, made from period 0, and waits for this device's next write
  // to the group.
  const auto tablet = TabletWrites(Renewed());
  for (int renewal = 0; renewal < 2; ++renewal) {
    // Each new draw starts from zero, so the action has to be done again before its claims can
    // count.
    Do(41);
    // A later draw holds only two of the three quests, so one of these ids may name a quest that
    // is not in it.
    for (const int id : {413, 411, 412}) Claim(id);
  }
  ASSERT_EQ(GroupOf(410).period, 2);
  Seconds(1);
  ASSERT_TRUE(tablet->Wrote());
  // Nothing of the tablet's period, which this device passed, is left.
  const Json stored = Cloud();
  EXPECT_EQ(stored["Period"], Json(2));
  // The tablet's record had 412 claimed. Period 2 is later than its period 1, so that claim must
  // not show up in it.
  for (const auto& [id, quest] : stored["Quests"].AsMap()) EXPECT_EQ(quest["Claimed"], Json(false)) << id;
  Restart();
  EXPECT_EQ(GroupOf(410).period, 2);
  for (const auto& quest : UserQuest::Ins()->FindByGroup(410)) EXPECT_FALSE(quest->claimed) << quest->DetailId();
}

TEST_F(QuestRenewals, AnOlderBuildsWholeGroupWithoutThePeriodIsOfTheLatestPeriodSeen) {
  Do(41);
  for (const int id : {413, 411, 412}) Claim(id);
  Seconds(1);
  ASSERT_EQ(Cloud()["Period"], Json(1));
  // An older build reads the group, counts a quest of the new draw, and writes the group whole without the period.
  Json record = Cloud();
  record.AsMap().erase("Period");
  // Takes whichever quest comes first, because the draw is not fixed. The key is the id as text,
  // hence the conversions below.
  const std::string counted = record["Quests"].AsMap().begin()->first;
  record.AsMap()["Quests"].AsMap()[counted].AsMap()["Progress"] = 1;
  Use<local::LocalDocumentStore>().Update({"Users", UserData::UserId()}, {{"QuestGroups.410", record}});

  Restart();
  EXPECT_EQ(GroupOf(410).period, 1) << "not sent back a period";
  ASSERT_TRUE(QuestOf(std::stoi(counted)));
  EXPECT_EQ(QuestOf(std::stoi(counted))->progress.value, 1) << "the older build counted it in this period";
  Seconds(1);
  // This device writes the period back, so the cloud record is complete again.
  EXPECT_EQ(Cloud()["Period"], Json(1));
}

TEST_P(QuestRules, AFollowUpReplacesTheQuestThatExistsAndItsStatHandler) {
  UserData::SetStat(kTrophies, 5);
  // The drop to 3 does not lower the progress, which stays at the highest value reached, 5.
  UserData::SetStat(kTrophies, 3);
  // Keeps the object that the follow-up replaces under the same id, to see whether it still
  // listens to the stat.
  const auto old = QuestOf(462);
  EXPECT_EQ(old->progress.value, 5);

  Do(46);
  Claim(461);
  UserData::SetStat(kTrophies, 10);
  // The stat is now 10, but the replaced object stays at 5; only the new quest follows it, and the
  // claim below completes the group.
  EXPECT_EQ(old->progress.value, 5);
  Claim(462);
  EXPECT_TRUE(GroupOf(460).completed);
}

}  // namespace
}  // namespace kivra
