/*
 * Plays the game against a local document store and checks that gains, spends and values outlive
 * kills, cut links, spoilt saves, copied folders, other devices and other builds, and that each
 * counts once. Play changes the device's documents and queues changes, Tick sends them to the
 * account's document, and the sync after the next start merges that document with the device's
 * saves and its outbox of unsent changes. The store's link is shared by the whole test: offline,
 * latency, answersLost and failsAfterServing decide what becomes of a send. Order matters: a
 * forced save comes before a kill, a sync before values are read after a start, and a tick before
 * the store is checked.
 */
#include "definitions/catalogues/iap_package_asset.h"
#include "engine/storage/files.h"
#include "engine/storage/save_store.h"
#include "features/tutorial/user_tutorial.h"
#include "local/server/database.h"
#include "playerdata/player_fixture.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/map_converters.h"
#include "playerdata/remotedata/sync_remote_data.h"
#include "playerdata/sync_date.h"
#include "sdk/cloud/document_values.h"
#include "social/leaderboard/user_social_data.h"
#include "store/packages/user_store.h"
#include "store/shops/user_shop.h"
#include "support/other_process.h"
#include "support/same_moment.h"
#include "support/saves.h"

namespace kivra::remotedata {
namespace {

// Signs in as Ann with the cloud copy switched on. Each start installs the cloud anew over the
// same files, so a link setting made before a restart does not outlast it, while what the store
// holds does.
class CloudCopy : public PlayerFixture {
 protected:
  // Start selects this profile, so the switches have to be on before SetUp runs.
  CloudCopy() { profile->authenticateUser = profile->storeRemoteData = true; }

  void SetUp() override {
    PlayerFixture::SetUp();
    UserData::SetUserId("ann");
    // The first sync finds no document for Ann and creates it, so each test begins with one in the
    // store.
    ASSERT_TRUE(SyncWithCloud());
  }

  // Sends what is queued without letting time pass. With no latency the write is in the store when
  // this returns, which is why tests read Stored right after it.
  static void Tick() { RemoteDataManager::Update(); }
  // Reads the store past the link: tests call this while the link is offline.
  static Json Stored() { return Store().Read({"Users", "ann"}); }
  static double StoredCoins() { return Stored()["Currencies"]["11"].AsDouble(); }
  static double StoredEnergy() { return Stored()["Currencies"][std::to_string(kEnergy)].AsDouble(); }
  /// What was written leaves, and its answer comes.
  void SendNow() {
    Tick();
    Seconds(0.1);
  }
  /// The energy grows as due, and what it wrote leaves.
  void GrowAndSend() {
    Energy().UpdateGrow();
    SendNow();
  }
  /// Another device's gain, written on top of what the cloud holds, as that device's own write would be.
  static void WinElsewhere(double coins) {
    // Reads the amount, adds to it and writes the sum: with 530 stored, a win of 20 writes 550.
    // The write passes through the store's onRequest like any other update, which a listener that
    // calls this has to allow for.
    Store().Update({"Users", "ann"}, {{"Currencies.11", StoredCoins() + coins}});
  }
  static FirestoreUserData& Remote() { return *RemoteDataManager::Get<FirestoreUserData>(); }
  /// The store is free to reorder the members of a map.
  static Json Sorted(const Json& value) {
    if (!value.IsMap()) return value;
    // The members are gathered by name and written back in that order, so two maps with the same
    // members compare equal however the store arranged them. Lists are returned as they are, so a
    // map inside a list keeps its own order.
    std::map<std::string, Json> members;
    for (const auto& [name, member] : value.AsMap()) members[name] = Sorted(member);
    Json::Map sorted;
    for (auto& [name, member] : members) sorted[name] = std::move(member);
    return sorted;
  }

  void RestartAndSync() {
    Restart();
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // lines still run.
    ASSERT_TRUE(SyncWithCloud());
  }
  /// Plays on deadlines that the server keeps for the account.
  void OnTheServersDeadlines() {
    // The profile is read at a start, so the switch takes effect only through the restart below.
    profile->syncDate = true;
    RestartAndSync();
  }
  /// The energy that the store holds, and that this device shows after a restart, are both `expected`.
  void ExpectEnergyInTheCloudAndAfterARestart(double expected) {
    // Checked before the restart, since the merge may lead to another write that would hide a
    // wrong amount in the store.
    EXPECT_EQ(StoredEnergy(), expected);
    RestartAndSync();
    EXPECT_EQ(Energy().Value(), expected);
  }
  /// Edits the parcel of Ann's unsent changes in the save, as a newer build or a damaged disk might leave it, and
  /// starts again on it.
  void EditParcelAndRestart(const std::function<void(Json::Map&)>& edit) {
    EditSave(CloudOutbox::kName, [&](Json& saved) {
      // The save keeps each parcel as one packed string under the document's path, so an edit has
      // to unpack it, change its members and pack it again. The caller must have left unsent
      // changes for Ann, or there is no string here to unpack.
      Json& packed = saved.AsMap()["parcels"].AsMap()["Users/ann"];
      Json parcel = sdk::UnpackDocument(packed.AsString());
      edit(parcel.AsMap());
      packed = sdk::PackDocument(parcel);
    });
    KillAndRestart();
  }
  /// Starts on Ann's `good` document with `value` at `path`, which must be logged as unreadable at `logged`.
  void StartOnASpoiltDocument(const Json& good, const char* path, const Json& value, const char* logged) {
    // The whole good document goes back first, so that neither an earlier spoilt value nor what
    // the device sent since is mixed into this case.
    Store().Set({"Users", "ann"}, good);
    Store().Update({"Users", "ann"}, {{path, value}});
    RestartAndSync();
    EXPECT_TRUE(TakeError(fmt::format("Users/ann cannot be read at {}", logged)));
  }
};

TEST_F(CloudCopy, ChangesOfOneTickAreOneUpdateAndReachASecondDevice) {
  // Sends what the first sync left queued, so that the update counted below carries only the play
  // that follows.
  Tick();
  const std::string profileId = UserData::ProfileId();
  std::vector<Json> updates;
  Store().link.onRequest.Connect(scope, [&](const std::string&, const Json& sent) { updates.push_back(sent); });
  Coins().AddValue(100);
  Coins().AddValue(-30, /*forceSave=*/true);
  UserCurrency::Get(kTokens)->AddValue(5);
  UserData::SetStat(kVip, 1);
  UserData::SetStat(kSpeed, 2.5f);
  UserData::SetStat(kLocalStat, 8);
  UserData::SetUserName("Ann");
  UserInventory::Find(kCrown)->AddAmount(2);
  UserInventory::FindOrCreateChestKey(kChest)->AddAmount(4);
  Tick();
  // Nothing has changed since the last tick, so this one must not send a second update.
  Tick();
  ASSERT_EQ(updates.size(), 1u);
  // With the id of the write.
  EXPECT_EQ(updates[0]["fields"].AsMap().size(), 7u);

  SwitchToDevice("tablet");
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_EQ(Coins().Value(), 70);
  // Neither is synced, so the tablet has its own starting values: 0 + 0, not 5 + 8.
  EXPECT_EQ(UserCurrency::Get(kTokens)->Value() + UserData::Stat(kLocalStat).AsInt(), 0);
  EXPECT_EQ(UserData::Stat(kVip), StatValue(1));
  EXPECT_EQ(UserData::Stat(kSpeed), StatValue(2.5f));
  EXPECT_EQ(UserData::UserName(), "Ann");
  EXPECT_EQ(UserData::ProfileId(), profileId);
  EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
  EXPECT_EQ(UserInventory::FindChestKey(kChest)->Amount(), 4);
}

TEST_F(CloudCopy, AFailedReadOverwritesNothingAndIsTriedAgain) {
  Coins().AddValue(100);
  Tick();
  const Json before = Stored();

  SwitchToDevice("tablet");
  // The link is cut before the tablet's first read, so this data folder has seen nothing of the
  // cloud yet.
  Store().link.offline = true;
  EXPECT_FALSE(SyncWithCloud());
  EXPECT_TRUE(TakeError("cannot be reached"));
  EXPECT_NO_THROW(Coins().AddValue(1, /*forceSave=*/true));
  // The remote document cannot be had until a read of it has succeeded.
  EXPECT_THROW(Remote(), std::invalid_argument);

  Store().link.offline = false;
  // The boot step that ran out of time above is still going and reads again within this second. No
  // new sync is started.
  Seconds(1);
  // The coin added before the first read is not put on top of what the cloud holds: the device
  // shows 100, not 101, and the document stays as it was.
  EXPECT_EQ(Coins().Value(), 100);
  EXPECT_EQ(Stored(), before);
}

TEST_F(CloudCopy, AnUndeliveredUpdateIsSentAgainButNeverOverANewerValue) {
  Store().link.offline = true;
  // The failure comes back only after a second, which leaves room for newer changes before the
  // device learns of it.
  Store().link.latency = 1;
  Coins().AddValue(10);
  UserData::SetStat(kLevel, 3);
  Tick();

  // These overtake the failure of the first update, which also carried the whole of "Items".
  Store().link.offline = false;
  Store().link.latency = 0;
  Coins().AddValue(10);
  UserInventory::Find(kCrown)->AddAmount(2);
  Tick();
  Seconds(1.1);
  Tick();
  // The level is known only from the failed update, so that update has to be sent again. Its 10
  // coins must not come along, as the newer 20 would be overwritten. The 3 caps are the starting
  // amount, which the first upload carried.
  EXPECT_EQ(StoredCoins(), 20);
  EXPECT_EQ(Stored()["Stats"]["21"], Json(3.0));
  EXPECT_EQ(Stored()["Items"]["42"]["Amount"], Json(2));
  EXPECT_EQ(Stored()["Items"]["41"]["Amount"], Json(3));
}

TEST_F(CloudCopy, PauseAndQuitUploadWhatIsQueued) {
  Coins().AddValue(10);
  // No tick comes between the gain and the check: the pause itself has to send the queue.
  app->SetPaused(true);
  EXPECT_EQ(StoredCoins(), 10);
  Store().link.latency = 1;
  Coins().AddValue(10);
  // A proper quit, not a kill. It must hand the write over although its answer would take a
  // second, longer than the game lives.
  Restart();
  EXPECT_EQ(StoredCoins(), 20);
}

TEST_F(CloudCopy, SavedProgressThatNeverArrivedOutlivesTheNextMerge) {
  Tick();
  // Killed before any tick, so the gain is only in the device's save. The merge finds 0 in the
  // store and 500 on the device and has to keep the 500.
  Coins().AddValue(500, /*forceSave=*/true);
  KillAndRestart();
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_EQ(Coins().Value(), 500);

  // Holds only until the restart, which brings a fresh link. The quit therefore cannot send the
  // level, but the sync after it can read the cloud.
  Store().link.offline = true;
  UserData::SetStat(kLevel, 9);
  RestartAndSync();
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 9);
  Tick();
  EXPECT_EQ(StoredCoins(), 500);
}

TEST_F(CloudCopy, ASavedGainOutlivesAKillWhileTheStoreHoldsWhatItHasNotConfirmed) {
  const auto inFlight = [] { Store().link.latency = 1; };
  const auto answerLost = [] { Store().link.answersLost = true; };
  struct Case {
    const char* story;
    std::function<void()> link;
    /// Sent before the 150 coins are saved, and applied by the store.
    std::function<void()> sentFirst;
    // The coins stand at 50 before the link is changed and at 150 at the kill. Where the first
    // send brought the store to 100, adding the whole gain of 100 again would give 200.
    double expected = 150;
    /// Another device plays after the kill.
    bool playedElsewhere = false;
  };
  const Case cases[] = {
      {"another path in flight", inFlight, [] { UserData::SetStat(kLevel, 3); }},
      {"the same path replaced in flight", inFlight, [] { Coins().AddValue(50); }},
      {"the same path with its answer lost", answerLost, [] { Coins().AddValue(50); }},
      {"another path with its answer lost", answerLost, [] { UserData::SetStat(kLevel, 3); }},
      {"then another device plays on top of what arrived", answerLost, [] { Coins().AddValue(50); }, 950, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    // AddValue adds, so the difference sets the amount: after a case that ended at 950 this adds
    // -900 and arrives at 50.
    Coins().AddValue(50 - Coins().Value());
    UserData::SetStat(kLevel, 1);
    Tick();
    test.link();
    test.sentFirst();
    Tick();
    Coins().AddValue(150 - Coins().Value(), /*forceSave=*/true);
    KillAndRestart();
    // The first send brought the store to 100 and the device was saved at 150, so 50 is still
    // unsent. It goes on top of the other device's 900, which gives 950.
    if (test.playedElsewhere) Store().Update({"Users", "ann"}, {{"Currencies.11", 900.0}});
    ASSERT_TRUE(SyncWithCloud());
    EXPECT_EQ(Coins().Value(), test.expected);
    Tick();
    EXPECT_EQ(StoredCoins(), test.expected);
  }
}

TEST_F(CloudCopy, AWriteNeverUndoesWhatAnotherDeviceWroteInTheMeantime) {
  Coins().AddValue(500 - Coins().Value());
  UserInventory::Find(kCrown)->AddAmount(2);
  UserData::SetStat(kLevel, 2);
  Tick();
  // The tablet wins 20 coins and a crown, and reaches level 4, while the phone plays on.
  Store().Update({"Users", "ann"}, {{"Currencies.11", 520.0}, {"Items.42.Amount", 3}, {"Stats.21", 4.0}});
  // The phone still believes in 500 coins and 2 crowns, so it reaches 530 and 3. Writing those
  // would undo the tablet's play. Sent as gains they make 520 + 30 = 550 and 3 + 1 = 4, and the
  // level, which the phone left alone, stays at the tablet's 4.
  Coins().AddValue(30);
  UserInventory::Find(kCrown)->AddAmount(1);
  Tick();
  EXPECT_EQ(StoredCoins(), 550);
  EXPECT_EQ(Stored()["Items"]["42"]["Amount"], Json(4));
  EXPECT_EQ(Stored()["Stats"]["21"], Json(4.0));

  WinElsewhere(5);
  // The store is at 555 by now, so the spend leaves 545. The level is no amount to add to: the
  // phone sets it after the tablet did, so its 5 replaces the 4.
  Coins().AddValue(-10);
  UserData::SetStat(kLevel, 5);
  Tick();
  EXPECT_EQ(StoredCoins(), 545);
  EXPECT_EQ(Stored()["Stats"]["21"], Json(5.0));
  RestartAndSync();
  EXPECT_EQ(Coins().Value(), 545);
  EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 4);
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 5);
}

TEST_F(CloudCopy, AKillInAnyStateOfASendAndPlayOnAnotherDeviceKeepBothGains) {
  const auto lost = [] { Store().link.offline = true; };
  const auto slow = [] { Store().link.latency = 1; };
  const auto answerLost = [] { Store().link.answersLost = true; };
  struct Case {
    const char* state;
    std::vector<std::function<void()>> link;
    /// Seconds that the send runs before the kill.
    double runs = 0;
    /// The tablet wins 20 before the phone sends, so that the store refuses the phone's write.
    bool tabletFirst = false;
  };
  // With an answer taking one second, a run of 1.05 ends after the refusal has come back and while
  // the document is being read. A run of 2.05 ends after that read, with the new write on its way.
  const Case cases[] = {
      {"kept, not yet sent", {}},
      {"sent, and lost on the way", {lost, slow}},
      {"sent, and refused at once", {lost}},
      {"carried out, its answer on the way", {slow}},
      {"carried out, its answer lost", {answerLost}},
      {"refused as the tablet wrote first, the answer on the way", {slow}, 0, true},
      {"refused, and the document being read again", {slow}, 1.05, true},
      {"refused, read again, and sent anew", {slow}, 2.05, true},
      {"refused, read again, and sent anew with its answer lost", {answerLost}, 0, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.state);
    Coins().AddValue(500 - Coins().Value());
    Tick();
    ASSERT_EQ(StoredCoins(), 500);
    Coins().AddValue(30, /*forceSave=*/true);
    if (test.tabletFirst) WinElsewhere(20);
    for (const auto& link : test.link) link();
    // The first case has no link setting and no tick, so its gain is in the device's save and was
    // not sent.
    if (!test.link.empty()) Tick();
    Seconds(test.runs);
    KillAndRestart();
    Store().link.offline = Store().link.answersLost = false;
    Store().link.latency = 0;
    // The tablet wins 20 after the kill in each case. Where it also won 20 before the send, the
    // total is 500 + 30 + 20 + 20 = 570, otherwise 550.
    WinElsewhere(20);
    ASSERT_TRUE(SyncWithCloud());
    const double expected = test.tabletFirst ? 570 : 550;
    EXPECT_EQ(Coins().Value(), expected);
    Tick();
    EXPECT_EQ(StoredCoins(), expected);
  }
}

TEST_F(CloudCopy, AWriteRefusedAtEveryTryOfATickLeavesAtTheNext) {
  Coins().AddValue(500 - Coins().Value());
  Tick();
  ASSERT_EQ(StoredCoins(), 500);
  // Another device wins 4 just before each of the phone's first five writes, so that the store refuses them all.
  const auto refused = std::make_shared<int>(0);
  Store().link.onRequest.Connect(scope,
                                 [refused, elsewhere = false](const std::string& operation, const Json&) mutable {
                                   // WinElsewhere is an update of the same store and comes back
                                   // into this listener. Without the flag it would count as
                                   // another write of the phone and call itself again.
                                   if (operation != "update" || elsewhere || *refused == 5) return;
                                   ++*refused;
                                   elsewhere = true;
                                   WinElsewhere(4);
                                   elsewhere = false;
                                 });
  Coins().AddValue(34, /*forceSave=*/true);
  Tick();
  // The tick has used up its five tries, each refused after a win of 4, so the store holds 500 + 5
  // * 4 = 520 and nothing of the 34.
  ASSERT_EQ(*refused, 5);
  ASSERT_EQ(StoredCoins(), 520);
  SendNow();
  EXPECT_EQ(StoredCoins(), 554);
  // The store adds both devices' gains, 520 + 34 = 554, but the running game shows only its own
  // until the next merge: 500 + 34 = 534.
  EXPECT_EQ(Coins().Value(), 534);
}

TEST_F(CloudCopy, AWriteThatTheStoreCarriedOutBeforeItsCallFailedCountsOnce) {
  struct Case {
    const char* story;
    bool killed;
    /// Another device wins 20 before the phone sends again.
    bool playedElsewhere;
  };
  const Case cases[] = {
      {"sent again in the same run", false, false},
      {"sent again after another device wrote", false, true},
      {"killed before it is sent again", true, false},
      {"killed, and another device wrote", true, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    Coins().AddValue(500 - Coins().Value());
    Tick();
    // Brings the store to 500 whatever the case before left there. After the second case the
    // device shows 530 and the store 550: the line above takes 30 off both, leaving 520 in the
    // store, and this takes off the last 20.
    WinElsewhere(500 - StoredCoins());
    // The store carries the write out and the call fails all the same, so the device has to find
    // out from the document whether its 30 arrived.
    Store().link.failsAfterServing = true;
    Coins().AddValue(30, /*forceSave=*/true);
    Tick();
    ASSERT_EQ(StoredCoins(), 530);
    if (test.killed) KillAndRestart();
    Store().link.failsAfterServing = false;
    if (test.playedElsewhere) WinElsewhere(20);
    const double expected = test.playedElsewhere ? 550 : 530;
    if (test.killed) ASSERT_TRUE(SyncWithCloud());
    Seconds(1);
    EXPECT_EQ(StoredCoins(), expected);
    // Without a restart there is no merge, so the device goes on showing 530 even where the other
    // device brought the store to 550.
    EXPECT_EQ(Coins().Value(), test.killed ? expected : 530);
  }
}

TEST_F(CloudCopy, OnlyAnUpdateThatMayHaveArrivedExplainsTheStoredDocument) {
  const auto refused = [] { Store().link.offline = true; };
  const auto answerLost = [] { Store().link.answersLost = true; };
  struct Case {
    const char* story;
    /// The first update carries 20 coins; the player then has 150 saved on the device.
    std::vector<std::function<void()>> attempts;
    /// Another device plays after the kill and leaves this in the store.
    std::optional<double> playedElsewhere;
    double expected;
  };
  // A refused update never reached the store, so its value there is another device's play, to which this device's
  // gain since 50 adds.
  const Case cases[] = {
      {"refused, and the same value then reached by another device", {refused}, 20, 120},
      {"applied without an answer, then refused when sent again", {answerLost, refused}, {}, 150},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    Coins().AddValue(50 - Coins().Value());
    Tick();
    // From the agreed 50 the device goes to 20, which is what the attempts send, and then to 150
    // before the kill. In the first case the stored 20 is foreign, so the gain since 50 counts: 20
    // + 100 = 120. In the second it is the device's own write, and the player has exactly the 150
    // last seen.
    Coins().AddValue(-30);
    for (const auto& attempt : test.attempts) {
      attempt();
      Tick();
    }
    Coins().AddValue(130, /*forceSave=*/true);
    Tick();
    // The link is still offline here, so the 150 has not arrived either and lives only in the
    // device's saves.
    KillAndRestart();
    if (test.playedElsewhere) Store().Update({"Users", "ann"}, {{"Currencies.11", *test.playedElsewhere}});
    ASSERT_TRUE(SyncWithCloud());
    EXPECT_EQ(Coins().Value(), test.expected);
  }
}

TEST_F(CloudCopy, AnHourOfLostAnswersCostsNoMoreThanTheFirstMinute) {
  using Clock = std::chrono::steady_clock;
  constexpr int kTicksAMinute = 120, kTicksAChange = 10;
  Tick();
  Store().link.answersLost = true;
  UserData::SetStat(kLevel, 5);
  // The level is sent again at every tick, and the coins take a new value every few ticks.
  const auto minute = [] {
    std::vector<Clock::duration> ticks;
    for (int tick = 0; tick < kTicksAMinute; ++tick) {
      // Twelve changes a minute for an hour take the coins from 0 to 720. The turn back at 1000
      // keeps each change a real one even if the test runs longer, as the coins stop at that
      // maximum.
      if (tick % kTicksAChange == 0) Coins().AddValue(Coins().Value() < 1000 ? 1 : -1000, /*forceSave=*/true);
      // The clock starts after the change, so the forced save is not measured, only the send.
      const Clock::time_point start = Clock::now();
      Tick();
      ticks.push_back(Clock::now() - start);
    }
    // The median of the 120 ticks is compared, so a few ticks slowed by the machine do not decide
    // the result.
    std::ranges::nth_element(ticks, ticks.begin() + kTicksAMinute / 2);
    return ticks[kTicksAMinute / 2];
  };
  const auto outboxSize = [] { return Archive::Write(*CloudOutbox::Ins()).Dump().size(); };
  const Clock::duration first = minute();
  const std::size_t firstSize = outboxSize();
  Clock::duration last{};
  for (int i = 1; i < 60; ++i) last = minute();
  // The outbox must not gather a record for each unanswered send: after 60 minutes it may be at
  // most a quarter larger than after the first, although the level was sent again at each tick.
  EXPECT_LT(outboxSize(), firstSize + firstSize / 4);
  EXPECT_LT(last, 2 * first);

  const double coins = Coins().Value();
  KillAndRestart();
  Store().link.answersLost = false;
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_EQ(Coins().Value(), coins);
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 5);
}

TEST_F(CloudCopy, AFirstUploadThatFailsInFlightIsSentAgainWithWhatFollowedItAfterAKill) {
  // The cap starts at 3, so this reaches its capacity of 5. It is won before the cloud document is
  // deleted, and so has to come back with the first upload to the new one.
  UserInventory::Find(kCap)->AddAmount(2);
  Await(RemoteDataManager::DeleteAll());
  RestartAndSync();
  Coins().AddValue(1, /*forceSave=*/true);
  Store().link.offline = true;
  Store().link.latency = 1;
  Tick();
  // It waits for the write in flight, whose version it needs.
  Store().link.offline = false;
  UserInventory::Find(kCrown)->AddAmount(2);
  UserInventory::Ins()->Save();
  Tick();
  // Neither the upload that failed nor the crowns that waited behind it reached the store, so both
  // have to come from the device's saves.
  KillAndRestart();
  ASSERT_TRUE(SyncWithCloud());
  Tick();

  SwitchToDevice("tablet");
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_EQ(UserInventory::Find(kCap)->Amount(), 5);
  EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
  EXPECT_EQ(Coins().Value(), 1);
}

/// A start that may first do something to the files on the disk.
class CloudCopyOnAHurtDisk : public CloudCopy {
 protected:
  // Each start passes through here, so the damage is done before the new game opens its files.
  void Start() override {
    // Emptied before it is called, so the damage is done at one start only and later restarts find
    // the files as the game left them.
    if (beforeStart) std::exchange(beforeStart, nullptr)();
    CloudCopy::Start();
  }

  /// Spoils both copies of the save of the unsent changes with `hurt` at the next start.
  void HurtTheOutboxAtTheNextStart(std::function<void(const std::filesystem::path& file)> hurt) {
    std::vector<std::filesystem::path> copies;
    // By name: the path of the running game leads through a folder that it holds open.
    for (const auto copy : kCopies) copies.push_back(Files::Shown(engine::SaveStore::PathOf(OutboxName(), copy)));
    beforeStart = [copies, hurt = std::move(hurt)] {
      for (const std::filesystem::path& copy : copies) hurt(copy);
    };
  }
  /// Spoils only the newest copy: the previous one, made before the latest write left, is read in its place.
  void HurtTheNewestOutboxAtTheNextStart() {
    const std::filesystem::path newest =
        Files::Shown(engine::SaveStore::PathOf(OutboxName(), engine::SaveStore::Copy::Latest));
    beforeStart = [newest] { Files::WriteAtomically(newest, "not a save"); };
  }
  // Saves lie on the disk under an encoded name. SaveStore is asked for that one, whereas EditSave
  // takes the plain name.
  static std::string OutboxName() { return LocalData::EncodeString(CloudOutbox::kName); }
  /// Ends the game without warning and puts a copy of its data folder, whole, at `to`.
  void KillAndCopyTheFolderTo(const std::filesystem::path& to) {
    // Nothing more is written once the game is abandoned, so the copy holds what a kill would
    // leave. No game runs afterwards: the caller has to start one before it plays.
    app->Abandon();
    // Copying onto files that already exist would fail, and a loop comes here with the copy of the
    // case before still in place.
    std::filesystem::remove_all(to);
    std::filesystem::copy(options.dataFolder, to, std::filesystem::copy_options::recursive);
  }
  /// Sets the coins to `coins` and sends them, so that the device and the cloud agree on them.
  void SendCoins(double coins) {
    Coins().AddValue(coins - Coins().Value(), /*forceSave=*/true);
    SendNow();
    ASSERT_EQ(StoredCoins(), coins);
  }
  /// The phone and the cloud agree on 500 coins; the phone wins 40 offline, so that its unsent changes hold them, and
  /// is killed with its link still offline, its data folder copied whole to `to`.
  void WinOfflineAndCopyThePhonesFolderTo(const std::filesystem::path& to) {
    SwitchToDevice("phone");
    ASSERT_TRUE(SyncWithCloud());
    SendCoins(500);
    Store().link.offline = true;
    Coins().AddValue(40, /*forceSave=*/true);
    Tick();
    KillAndCopyTheFolderTo(to);
  }
  /// Meets the cloud, then sends: the device and the cloud both hold `coins`.
  void ExpectCoinsEverywhere(double coins) {
    ASSERT_TRUE(SyncWithCloud());
    EXPECT_EQ(Coins().Value(), coins);
    // The second half catches what the merge alone does not show: a device that displays the right
    // amount but still holds a change that it would add to the store once more.
    SendNow();
    EXPECT_EQ(StoredCoins(), coins);
  }
  /// The document as a long play leaves it: `count` runs of other data folders retired there, the earliest first, each
  /// with its note.
  static void RetireRunsOfOtherFolders(std::size_t count) {
    Json::Map fields;
    Json::Array names;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string name = fmt::format("earlier-{}", i);
      // Each run gets a mark under its own name, while the list of retired runs is replaced whole,
      // so names already in the list are gone after this.
      fields[fmt::format("Writes.{}", name)] = 3;
      names.emplace_back(name);
    }
    fields["Retired"] = std::move(names);
    Store().Update({"Users", "ann"}, std::move(fields));
  }

  static std::size_t NotesIn(std::string_view field) {
    const Json notes = Stored()[field];
    // Writes is a map and Retired a list. A field that is neither, or is not there, counts as no
    // notes.
    return notes.IsMap() ? notes.AsMap().size() : notes.IsArray() ? notes.AsArray().size() : 0;
  }
  static constexpr engine::SaveStore::Copy kCopies[] = {engine::SaveStore::Copy::Latest,
                                                        engine::SaveStore::Copy::Previous};

  std::function<void()> beforeStart;
};

TEST_F(CloudCopyOnAHurtDisk, WhatWasWonOfflineOutlivesTheLossOfBothCopiesOfTheUnsentChanges) {
  struct Case {
    const char* story;
    std::function<void(const std::filesystem::path& file)> hurt;
  };
  const Case cases[] = {
      {"both copies deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
      {"both copies damaged", [](const std::filesystem::path& file) { Files::WriteAtomically(file, "not a save"); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    UserInventory::FindOrCreateChestKey(kChest)->SetAmount(1);
    UserInventory::FindOrCreateChestKey(kChest)->AddAmount(0);
    SendCoins(500);

    Store().link.offline = true;
    Coins().AddValue(150, /*forceSave=*/true);
    UserInventory::FindOrCreateChestKey(kChest)->AddAmount(2);
    Tick();
    // Both copies have to exist before they are spoilt, or the test would show nothing about
    // losing them.
    for (const auto copy : kCopies) ASSERT_TRUE(engine::SaveStore::Exists(OutboxName(), copy));
    HurtTheOutboxAtTheNextStart(test.hurt);
    Restart();
    Store().link.offline = false;
    // Another device has won 20 and a key meanwhile.
    Store().Update({"Users", "ann"}, {{"Currencies.11", 520.0}, {"ChestKeys.51.Amount", 2}});
    // With the outbox gone, the gain has to be told from the documents' own saves: 650 there
    // against the 500 last agreed on gives 150, and 520 + 150 = 670. The keys likewise: 1 became 3
    // here and 2 there, which makes 4.
    ExpectCoinsEverywhere(670);
    EXPECT_EQ(UserInventory::FindChestKey(kChest)->Amount(), 4);
    EXPECT_EQ(Stored()["ChestKeys"]["51"]["Amount"], Json(4));
  }
}

TEST_F(CloudCopyOnAHurtDisk, AGainThatLeftBeforeBothCopiesOfTheUnsentChangesWereLostCountsOnce) {
  struct Case {
    const char* story;
    std::function<void()> link;
    bool killed;
  };
  const Case cases[] = {
      {"its answer lost, then killed", [] { Store().link.answersLost = true; }, true},
      {"still on its way at the quit", [] { Store().link.latency = 1; }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    SendCoins(500);

    // In both cases the store carries the write out and the device ends without having heard so.
    test.link();
    Coins().AddValue(41, /*forceSave=*/true);
    Tick();
    Frames(1);
    HurtTheOutboxAtTheNextStart([](const std::filesystem::path& file) { std::filesystem::remove(file); });
    if (test.killed) {
      KillAndRestart();
    } else {
      Restart();
    }
    Store().link.answersLost = false;
    Store().link.latency = 0;
    ASSERT_EQ(StoredCoins(), 541);
    // The device's save holds 541 and nothing tells it any more that the 41 was sent. Reckoned as
    // a fresh gain on top of the stored 541 it would make 582.
    ExpectCoinsEverywhere(541);
  }
}

TEST_F(CloudCopyOnAHurtDisk, AGainReckonedAfterTheLossOfTheUnsentChangesOutlivesAKillBeforeItIsKept) {
  SendCoins(500);
  Store().link.offline = true;
  Coins().AddValue(31, /*forceSave=*/true);
  Tick();
  HurtTheOutboxAtTheNextStart([](const std::filesystem::path& file) { Files::WriteAtomically(file, "not a save"); });
  KillAndRestart();
  Store().link.offline = false;
  ASSERT_TRUE(SyncWithCloud());
  // The gain is now worked out again, 500 + 31, but the outbox that held it was unreadable, so it
  // has to be noted anew before the next kill.
  EXPECT_EQ(Coins().Value(), 531);
  // What leaves next is lost with the link, and the game killed before anything else is saved.
  Store().link.offline = true;
  Tick();
  KillAndRestart();
  Store().link.offline = false;
  // The store still holds 500. A result of 500 would mean that the reckoned gain was lost with the
  // kill, and 562 that it was reckoned twice.
  ExpectCoinsEverywhere(531);
}

TEST_F(CloudCopyOnAHurtDisk, AGainWhoseWriteLeftCountsOnceWhenOnlyTheOlderCopyOfTheUnsentChangesReads) {
  SendCoins(500);
  Store().link.answersLost = true;
  Coins().AddValue(30, /*forceSave=*/true);
  Tick();
  ASSERT_EQ(StoredCoins(), 530);
  HurtTheNewestOutboxAtTheNextStart();
  KillAndRestart();
  Store().link.answersLost = false;
  // Without a readable older copy this would be the case of both copies lost, which another test
  // covers.
  EXPECT_TRUE(engine::SaveStore::Exists(OutboxName(), engine::SaveStore::Copy::Previous));
  // The older copy still lists the 30 as not sent, while the store already has it. Believing the
  // copy would give 560.
  ExpectCoinsEverywhere(530);
}

TEST_F(CloudCopyOnAHurtDisk, ACopiedDataFolderCountsEveryGainOnceAndKeepsWhatEachCopyWinsAfter) {
  WinOfflineAndCopyThePhonesFolderTo(rootFolder / "tablet");
  Restart();
  Store().link.offline = false;
  ExpectCoinsEverywhere(540);
  // The phone's next gain leaves and arrives, but its answer is lost: it is killed before it learns.
  Store().link.answersLost = true;
  Coins().AddValue(55, /*forceSave=*/true);
  Tick();
  ASSERT_EQ(StoredCoins(), 595);
  Store().link.answersLost = false;

  // The copy goes on offline, then meets the cloud and writes.
  SwitchToDevice("tablet");
  Store().link.offline = true;
  EXPECT_FALSE(SyncWithCloud());
  EXPECT_TRUE(TakeError("cannot be reached"));
  Coins().AddValue(2, /*forceSave=*/true);
  Store().link.offline = false;
  Seconds(1);
  // The store's 595 already includes the 40, so only the 2 won offline is added. Adding both would
  // give 637.
  EXPECT_EQ(Coins().Value(), 597);
  Coins().AddValue(7, /*forceSave=*/true);
  SendNow();
  EXPECT_EQ(StoredCoins(), 604);
  Store().link.offline = true;
  Coins().AddValue(3, /*forceSave=*/true);
  Tick();
  KillAndRestart();
  Store().link.offline = false;
  // 604 in the store and 3 won offline after it. The phone, which returns with its 55 unconfirmed,
  // must then find nothing left to add to the 607.
  ExpectCoinsEverywhere(607);

  SwitchToDevice("phone");
  ExpectCoinsEverywhere(607);
}

TEST_F(CloudCopyOnAHurtDisk, AGainThatACopyCarriedOnInAWriteThatNeverArrivedCountsOnce) {
  // Where another device has won since, the gain is carried on top of what it left.
  for (const double elsewhere : {0.0, 20.0}) {
    SCOPED_TRACE(elsewhere);
    WinOfflineAndCopyThePhonesFolderTo(rootFolder / "tablet");
    Store().link.offline = false;
    // With 20 won elsewhere the store holds 520, and each copy of the folder reckons 560. The
    // second one to arrive must see that the 40 is there already and leave 560, not 600.
    if (elsewhere) WinElsewhere(elsewhere);

    // The copy carries the gain on at its start, but its write never reaches the cloud before it is killed.
    SwitchToDevice("tablet");
    ASSERT_TRUE(SyncWithCloud());
    Store().link.offline = true;
    // Offline, so the carried gain is tried and not delivered. The tablet now has a run of its own
    // that has sent the phone's gain without success.
    Tick();
    Frames(1);
    ASSERT_EQ(StoredCoins(), 500 + elsewhere);
    Store().link.offline = false;

    // Whichever copy sends it first, the other finds it there.
    SwitchToDevice("phone");
    ExpectCoinsEverywhere(540 + elsewhere);
    SwitchToDevice("tablet");
    ExpectCoinsEverywhere(540 + elsewhere);
    SwitchToDevice("phone");
    ExpectCoinsEverywhere(540 + elsewhere);
  }
}

TEST_F(CloudCopyOnAHurtDisk, AGainOfACopyOnTopOfOneItCarriedOnCountsApartFromIt) {
  WinOfflineAndCopyThePhonesFolderTo(rootFolder / "tablet");
  Store().link.offline = false;

  // The copy carries the phone's 40 on, wins 7 of its own, and neither leaves before it is killed.
  SwitchToDevice("tablet");
  ASSERT_TRUE(SyncWithCloud());
  Store().link.offline = true;
  // The tablet's coins now hold two gains of different origin, the phone's 40 and its own 7. They
  // must stay apart, as the phone may deliver the first one itself.
  Coins().AddValue(7, /*forceSave=*/true);
  UserInventory::FindOrCreateChestKey(kChest)->AddAmount(3);
  Tick();
  Frames(1);
  ASSERT_EQ(StoredCoins(), 500);
  Store().link.offline = false;

  // The phone sends its 40; the copy then sends only its own 7.
  SwitchToDevice("phone");
  ExpectCoinsEverywhere(540);
  SwitchToDevice("tablet");
  // The phone has brought the store to 540, so the tablet adds its 7. Sending both of its gains
  // would give 587, sending neither would lose the 7.
  ExpectCoinsEverywhere(547);
  EXPECT_EQ(Stored()["ChestKeys"]["51"]["Amount"], Json(3));
  SwitchToDevice("phone");
  ExpectCoinsEverywhere(547);
}

TEST_F(CloudCopyOnAHurtDisk, AChangeOfAWholeRecordAroundACarriedChangeCountsApartFromIt) {
  SwitchToDevice("phone");
  ASSERT_TRUE(SyncWithCloud());
  SendCoins(500);
  const auto storedCrowns = [] { return Stored()["Items"]["42"]["Amount"].AsDouble(); };
  const double crowns = storedCrowns();
  // The phone wins 3 crowns on a start without the cloud; its next start merges them into a change of the amount
  // alone, which never leaves before the folder is copied.
  KillAndRestart();
  Store().link.offline = true;
  EXPECT_FALSE(SyncWithCloud());
  EXPECT_TRUE(TakeError("cannot be reached"));
  // The cloud has not been read in this run, so the crowns are only in the inventory's save until
  // the next start compares them with the store.
  UserInventory::Find(kCrown)->AddAmount(3);
  UserInventory::Ins()->Save();
  KillAndRestart();
  Store().link.offline = false;
  ASSERT_TRUE(SyncWithCloud());
  Store().link.offline = true;
  UserInventory::Ins()->Save();
  Tick();
  KillAndCopyTheFolderTo(rootFolder / "tablet");
  Store().link.offline = false;

  // The copy carries the 3 on and wins 2 more, which writes the whole record; nothing leaves.
  SwitchToDevice("tablet");
  ASSERT_TRUE(SyncWithCloud());
  Store().link.offline = true;
  // The whole record's amount takes in both the 3 carried on and the 2 won here. Once the phone
  // has sent the 3, only 2 of it may still count.
  UserInventory::Find(kCrown)->AddAmount(2);
  Tick();
  Frames(1);
  ASSERT_EQ(storedCrowns(), crowns);
  Store().link.offline = false;

  // The phone sends the 3; the copy then sends only its own 2.
  SwitchToDevice("phone");
  ASSERT_TRUE(SyncWithCloud());
  SendNow();
  ASSERT_EQ(storedCrowns(), crowns + 3);
  SwitchToDevice("tablet");
  ASSERT_TRUE(SyncWithCloud());
  SendNow();
  // The 3 are in the store by now. Counting the record's whole gain of 5 on top of them would give
  // 8 more than at the start.
  EXPECT_EQ(storedCrowns(), crowns + 5);
  EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), crowns + 5);
}

TEST_F(CloudCopyOnAHurtDisk, AGainOnTopOfACarriedOneCountsOnceWhenAWriteOfBothArrivedUnanswered) {
  SendCoins(500);
  Store().link.offline = true;
  Coins().AddValue(40, /*forceSave=*/true);
  Tick();
  KillAndRestart();
  Store().link.offline = false;
  ASSERT_TRUE(SyncWithCloud());
  // The 40 carried on and 5 won on top of it leave together and arrive, but the answer is lost; 2 more wait.
  Store().link.answersLost = true;
  Coins().AddValue(5, /*forceSave=*/true);
  Tick();
  Frames(1);
  ASSERT_EQ(StoredCoins(), 545);
  Store().link.answersLost = false;
  Store().link.offline = true;
  Coins().AddValue(2, /*forceSave=*/true);
  Tick();
  KillAndRestart();
  Store().link.offline = false;
  // The store has 545, which holds both the carried 40 and the 5 on top. Each has to be recognised
  // as arrived, so that only the 2 is added.
  ExpectCoinsEverywhere(547);
}

TEST_F(CloudCopyOnAHurtDisk, AGainThatACopyAndItsOriginalCarryOnAtTheSameMomentCountsOnce) {
  struct Case {
    const char* story;
    double own;
  };
  for (const Case test : {Case{"the copy adds nothing", 0}, Case{"the copy wins 7 at once", 7}}) {
    SCOPED_TRACE(test.story);
    WinOfflineAndCopyThePhonesFolderTo(rootFolder / "tablet");
    Store().link.offline = false;

    // The phone starts as the copy does, carries the same 40 on, and its write lands just before the copy's.
    SwitchToDevice("tablet");
    // The phone writes 540 because it has the 40 and nothing of the copy's 7. Its write makes the
    // store refuse the copy's, which then has to read the document again and find the 40 there.
    AtTheSameMoment phone(
        Store(), {"Users", "ann"},
        [](const AtTheSameMoment::Fields& fields) { return fields.contains("Currencies.11"); },
        [](AtTheSameMoment::Fields& fields) { fields["Currencies.11"] = 540.0; });
    ASSERT_TRUE(SyncWithCloud());
    if (test.own) Coins().AddValue(test.own, /*forceSave=*/true);
    // With 7 of its own the copy ends at 547: 540 from the phone and only its own 7 on top.
    ExpectCoinsEverywhere(540 + test.own);
    EXPECT_TRUE(phone.Wrote());
    SwitchToDevice("phone");
    ExpectCoinsEverywhere(540 + test.own);
  }
}

TEST_F(CloudCopyOnAHurtDisk, AFolderCopiedWhileItsOriginalPlaysOnCountsEveryGainOnce) {
  struct Case {
    const char* story;
    bool killed;
    /// The phone's write of 10 before the 40 arrived, but its answer was lost.
    double unanswered;
  };
  const Case cases[] = {
      {"the phone plays on", false, 0},
      {"the phone is killed and starts again", true, 0},
      {"the phone is killed after a write that arrived unanswered", true, 10},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    // The 500 agreed on and the 40 unsent. In the last case the 10 that arrived without an answer
    // comes on top, which makes 550.
    const double copied = 540 + test.unanswered;
    // The tablet starts on the copy in a process of its own, carries the phone's 40 on and wins 7 of its own.
    options.steppedStart = Calendar::Now();
    // The game is ended before the other process is made, and each side then starts one of its
    // own. The tablet's part runs only when Play is called, after the folder has been copied.
    app.reset();
    OtherProcess tablet([this, copied](engine::DateTime now) -> std::string {
      options.steppedStart = now;
      options.dataFolder = rootFolder / "tablet";
      Start();
      UserData::SetUserId("ann");
      if (!SyncWithCloud()) return "  the tablet never read the cloud\n";
      // A failed expectation in another process would not reach this test, so the tablet gathers
      // its complaints as text, which the phone's side compares with none.
      std::string trouble;
      if (Coins().Value() != copied) trouble += fmt::format("  the tablet started with {}\n", Coins().Value());
      Coins().AddValue(7, /*forceSave=*/true);
      SendNow();
      if (StoredCoins() != copied + 7) trouble += fmt::format("  the tablet left {} in the cloud\n", StoredCoins());
      app.reset();
      return trouble;
    });
    options.dataFolder = rootFolder / "phone";
    Start();
    UserData::SetUserId("ann");
    ASSERT_TRUE(SyncWithCloud());
    SendCoins(500);
    if (test.unanswered) {
      Store().link.answersLost = true;
      Coins().AddValue(test.unanswered, /*forceSave=*/true);
      Tick();
      Frames(1);
      Store().link.answersLost = false;
    }
    // The phone wins 40 that cannot leave yet, and its folder is copied as it plays.
    Store().link.offline = true;
    Coins().AddValue(40, /*forceSave=*/true);
    Tick();
    std::filesystem::remove_all(rootFolder / "tablet");
    // Copied while the phone's game is running, so the copy shows the files as they are in the
    // middle of play.
    std::filesystem::copy(options.dataFolder, rootFolder / "tablet", std::filesystem::copy_options::recursive);
    EXPECT_EQ(tablet.Play(Calendar::Now()), "");
    ASSERT_EQ(StoredCoins(), copied + 7);

    // The phone wins 5 more on top of the 40 that it still holds unsent.
    Coins().AddValue(5, /*forceSave=*/true);
    if (test.killed) {
      Tick();
      KillAndRestart();
      Store().link.offline = false;
    } else {
      Store().link.offline = false;
      SendNow();
      // The tablet has delivered the 40 that the phone still lists as unsent, so only the phone's
      // 5 is new: 540 + 7 + 5 = 552.
      EXPECT_EQ(StoredCoins(), copied + 12);
      Restart();
    }
    ExpectCoinsEverywhere(copied + 12);
    SwitchToDevice("tablet");
    ExpectCoinsEverywhere(copied + 12);
  }
}

TEST_F(CloudCopyOnAHurtDisk, ABackupOfTheDataFolderPutBackCountsEveryGainOnce) {
  WinOfflineAndCopyThePhonesFolderTo(rootFolder / "backup");
  Restart();
  Store().link.offline = false;
  ExpectCoinsEverywhere(540);
  Coins().AddValue(10, /*forceSave=*/true);
  SendNow();
  ASSERT_EQ(StoredCoins(), 550);
  KillAndRestart();
  ExpectCoinsEverywhere(550);

  // The running game must not write into the folder once the backup lies there.
  app->Abandon();
  std::filesystem::remove_all(options.dataFolder);
  std::filesystem::copy(rootFolder / "backup", options.dataFolder, std::filesystem::copy_options::recursive);
  Restart();
  // The backup lists the 40 as unsent, but the store's 550 has had it since the first restart.
  // Adding it again would give 590.
  ExpectCoinsEverywhere(550);
}

TEST_F(CloudCopyOnAHurtDisk, ABackupPutBackAfterTheEarliestRetiredRunsWereDroppedCountsEveryGainOnce) {
  constexpr std::size_t kKept = BaseFirestoreData::kRetiredKept;
  RetireRunsOfOtherFolders(2 * kKept - 1);
  // The backup holds 40 unsent; the phone's next run carries it on and retires the run that won it.
  WinOfflineAndCopyThePhonesFolderTo(rootFolder / "backup");
  Restart();
  Store().link.offline = false;
  ExpectCoinsEverywhere(540);
  // One fewer than twice the bound were put there and the phone's earlier run is the last one.
  // Nothing has been dropped so far, and the next runs push the list past this size.
  ASSERT_EQ(NotesIn("Retired"), 2 * kKept);
  // Each later run retires the one before it: the earliest retired runs' notes go.
  for (int run = 1; run <= 3; ++run) {
    KillAndRestart();
    Coins().AddValue(1, /*forceSave=*/true);
    ExpectCoinsEverywhere(540 + run);
  }
  // The earliest names go and the latest stay, so the run that won the backup's 40, retired after
  // them all, still has its note.
  EXPECT_FALSE(Stored()["Writes"].AsMap().contains("earlier-0"));
  EXPECT_TRUE(Stored()["Writes"].AsMap().contains(fmt::format("earlier-{}", 2 * kKept - 2)));
  EXPECT_LE(NotesIn("Retired"), kKept + 2);
  EXPECT_LE(NotesIn("Writes"), kKept + 8);

  app->Abandon();
  std::filesystem::remove_all(options.dataFolder);
  std::filesystem::copy(rootFolder / "backup", options.dataFolder, std::filesystem::copy_options::recursive);
  Restart();
  // The three later runs added 1 each to 540. The note of the run that won the 40 still tells the
  // old folder that its gain has arrived, or 583 would come out.
  ExpectCoinsEverywhere(543);
}

TEST_F(CloudCopyOnAHurtDisk, ADeviceAwayWhileOthersDropTheNotesOfRetiredRunsCountsItsGainOnceWhenItComesBack) {
  constexpr std::size_t kKept = BaseFirestoreData::kRetiredKept;
  // The phone's gain arrives, but it is killed before it learns so, and stays away.
  const Json before = Stored()["Writes"];
  SwitchToDevice("phone");
  ASSERT_TRUE(SyncWithCloud());
  SendCoins(500);
  Store().link.answersLost = true;
  Coins().AddValue(30, /*forceSave=*/true);
  Tick();
  ASSERT_EQ(StoredCoins(), 530);
  Store().link.answersLost = false;
  std::string phone;
  const Json after = Stored()["Writes"];
  for (const auto& [run, mark] : after.AsMap()) {
    // The phone's run has a name that the test cannot know beforehand. It is the one with a mark
    // now that had none before the switch.
    if (before[run].IsNull()) phone = run;
  }

  // Meanwhile the tablet's runs retire one another, past the bound.
  RetireRunsOfOtherFolders(2 * kKept);
  SwitchToDevice("tablet");
  for (int run = 1; run <= 3; ++run) {
    if (run > 1) KillAndRestart();
    ASSERT_TRUE(SyncWithCloud());
    Coins().AddValue(1, /*forceSave=*/true);
    ExpectCoinsEverywhere(530 + run);
  }
  ASSERT_FALSE(Stored()["Writes"].AsMap().contains("earlier-0"));
  // Only a later run of the phone's own folder can tell that nothing there needs its note any more.
  const Json retired = Stored()["Retired"];
  // The phone has not come back, so its run must not be in the list: a retired run's note may be
  // dropped, and with it the only sign that the 30 arrived.
  EXPECT_EQ(std::ranges::count(retired.AsArray(), Json(phone)), 0);

  SwitchToDevice("phone");
  // The stored 533 includes the phone's 30. Without the note of its run the device would add it
  // again and show 563.
  ExpectCoinsEverywhere(533);
}

/// What a newer build might write: a member of its own, beside and inside a record.
const Json kNewer = Json::Map{{"since", 7}, {"more", Json::Map{{"deep", Json::Array{1, "two"}}}}};

/// With the record of the tutorials played, a union, among the documents that the start merges.
class CloudUnions : public CloudCopyOnAHurtDisk {
 protected:
  void MirrorDocuments(SyncRemoteData& step) override {
    step.Mirror<UserCurrency, UserData, UserInventory, UserTutorial>();
  }
  static std::vector<int> StoredTutorials() {
    // Kept in a variable, because the loop below goes over a list inside it and a temporary would
    // be gone before the first step.
    const Json stored = Stored();
    std::vector<int> played;
    for (const Json& id : stored["TutorialPlayeds"].AsArray()) played.push_back(static_cast<int>(id.AsInt64()));
    // The order of a union's members is not settled, so they are sorted before they are compared.
    std::ranges::sort(played);
    return played;
  }
};

TEST_F(CloudUnions, AListKeptUnsentThroughAKillJoinsWhatOtherDevicesAddedSince) {
  // The phone finishes tutorial 7 offline and is killed before it leaves.
  SwitchToDevice("phone");
  ASSERT_TRUE(SyncWithCloud());
  Store().link.offline = true;
  UserTutorial::Ins()->OnTutorialEnd(7);
  UserTutorial::Ins()->Save();
  Tick();
  SwitchToDevice("tablet");
  Store().link.offline = false;
  ASSERT_TRUE(SyncWithCloud());
  UserTutorial::Ins()->OnTutorialEnd(8);
  SendNow();
  // The phone's 7 is still only on the phone, so the store has what the tablet finished and
  // nothing else.
  ASSERT_EQ(StoredTutorials(), std::vector<int>{8});

  // The phone starts again; just before its list leaves, a third device adds tutorial 9 on top of the tablet's.
  SwitchToDevice("phone");
  // The phone has merged 7 with the stored 8 by the time it writes. The list that lands just
  // before, 8 and 9, makes it read again, and overwriting it with 7 and 8 would lose the 9.
  AtTheSameMoment laptop(Store(), {"Users", "ann"}, AtTheSameMoment::Touching("TutorialPlayeds"),
                         AtTheSameMoment::Writes({{"TutorialPlayeds", Json::Array{8, 9}}}, AtTheSameMoment::OwnNote));
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_TRUE(UserTutorial::Ins()->IsTutorialPlayed(7));
  EXPECT_TRUE(UserTutorial::Ins()->IsTutorialPlayed(8));
  SendNow();
  EXPECT_TRUE(laptop.Wrote());
  EXPECT_EQ(StoredTutorials(), (std::vector<int>{7, 8, 9}));
  SwitchToDevice("tablet");
  ASSERT_TRUE(SyncWithCloud());
  for (const int tutorial : {7, 8, 9}) EXPECT_TRUE(UserTutorial::Ins()->IsTutorialPlayed(tutorial)) << tutorial;
}

TEST_F(CloudCopy, AnEntryOfAnotherFormInWhatTheDocumentsSawOfTheCloudCostsOnlyThatEntry) {
  Coins().AddValue(670 - Coins().Value(), /*forceSave=*/true);
  UserInventory::Find(kCrown)->AddAmount(2);
  UserData::SetStat(kLevel, 4);
  Tick();
  Restart();
  int edited = 0;
  for (const std::string_view name :
       {"UserData", "UserCurrency", "UserInventory", "UserQuest", "UserOnlineReward", "UserStore", "UserShop"}) {
    // A document that this fixture does not merge may have no save to edit. The count after the
    // loop makes sure that at least the coins, the stats and the inventory had one.
    if (!engine::SaveStore::Exists(LocalData::EncodeString(name))) continue;
    ++edited;
    EditSave(name, [](Json& saved) {
      Json& seen = saved.AsMap()["cloudSeen"];
      ASSERT_TRUE(seen["values"].IsMap());
      // What was seen is kept under the document and the path, and what is expected under a run, a
      // number and the same. The entries added here have a map, a text, a run without a number and
      // an older form of key.
      seen.AsMap()["values"].AsMap()["Users/ann:Currencies.12"] = kNewer;
      seen.AsMap()["values"].AsMap()["Users/ann:Stats.99"] = "text";
      seen.AsMap()["expected"] = Json::Map{{"run#3 Users/ann:Currencies.12", Json::Map{{"value", 2}}},
                                           {"run#x Users/ann:Currencies.11", 5},
                                           {"old-id Users/ann:Items.42.Amount", "text"}};
      seen.AsMap()["newer"] = kNewer;
      saved.AsMap()["newer"] = kNewer;
    });
  }
  ASSERT_GE(edited, 3);
  // In a build that keeps no cloud copy, as much as in one that does.
  for (const bool cloud : {false, true}) {
    SCOPED_TRACE(cloud ? "with the cloud copy" : "without it");
    profile->authenticateUser = profile->storeRemoteData = cloud;
    Restart();
    if (cloud) ASSERT_TRUE(SyncWithCloud());
    EXPECT_EQ(Coins().Value(), 670);
    EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
    EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 4);
    // A save that could not be read would be logged and replaced by a fresh one, so the amounts
    // and the silent log together show that only the odd entries were dropped.
    EXPECT_EQ(CountLogged("LocalData failed to"), 0);
  }
  // Here the whole member has another form, not just its entries, and the player's 670 coins still
  // have to load.
  for (const Json& whole : {Json("text"), Json(Json::Array{1})}) {
    EditSave("UserCurrency", [&](Json& saved) { saved.AsMap()["cloudSeen"] = whole; });
    Restart();
    ASSERT_TRUE(SyncWithCloud());
    EXPECT_EQ(Coins().Value(), 670);
    EXPECT_EQ(CountLogged("LocalData failed to"), 0);
  }
}

TEST_F(CloudCopy, AnEntryOfAnotherFormInTheUnsentChangesCostsOnlyThatEntry) {
  Coins().AddValue(500 - Coins().Value());
  Tick();
  Store().link.offline = true;
  Coins().AddValue(30, /*forceSave=*/true);
  Tick();
  // The quit is offline, so the 30 stays in the outbox and there is a parcel to edit.
  Restart();
  EditSave(CloudOutbox::kName, [](Json& saved) {
    Json::Map& parcels = saved.AsMap()["parcels"].AsMap();
    ASSERT_TRUE(parcels.contains("Users/ann"));
    Json parcel = sdk::UnpackDocument(parcels["Users/ann"].AsString());
    Json::Map& members = parcel.AsMap();
    // The parcel's own base and changes are left alone. What is spoilt are the notes around the
    // change of the coins, down to those for the same path, so the 30 must still be found.
    members["stamps"].AsMap()["Items.42.Amount"] = kNewer;
    members["closes"] = Json::Map{{"an-earlier-run", "text"}, {"another", kNewer}};
    members["writes"] = Json::Array{kNewer, Json::Map{{"mark", "text"}, {"fields", 3}}, Json::Map{{"id", 4}}};
    members["sent"] = Json::Map{{"Currencies.11", kNewer}};
    members["parts"] = Json::Map{
        {"Currencies.11",
         Json::Array{kNewer, "text", Json::Map{{"stamp", kNewer}, {"change", 3}},
                     Json::Map{{"stamp", Json::Map{{"a-later-run", 5}}}, {"change", kNewer}, {"newer", kNewer}}}},
        {"Items.42.Amount", kNewer},
        {"Stats.1", "text"}};
    members["newer"] = kNewer;
    parcels["Users/ann"] = sdk::PackDocument(parcel);
    parcels["Users/zed"] = kNewer;
    // This text cannot be unpacked as a parcel, which must not stop Ann's from being read.
    parcels["Users/amy"] = "not a parcel";
    saved.AsMap()["writer"] = kNewer;
    saved.AsMap()["runs"] = Json::Map{{"Users/ann", Json::Array{kNewer, "a-run", 3}}, {"Users/zed", kNewer}};
    saved.AsMap()["lost"] = "text";
    saved.AsMap()["reckoned"] = Json::Array{kNewer, "Users/amy"};
    saved.AsMap()["newer"] = kNewer;
  });
  Restart();
  Store().link.offline = false;
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_EQ(CountLogged("LocalData failed to"), 0);
  EXPECT_EQ(Coins().Value(), 530);
  Tick();
  // One gain of 30 on 500, even though the notes on what was sent for this path cannot be read.
  EXPECT_EQ(StoredCoins(), 530);
  // The parcel that is none is left out, and takes nothing from the start of another account.
  EXPECT_TRUE(CloudOutbox::Ins()->Unsent({"Users", "amy"}, Json::Map{}).empty());
}

TEST_F(CloudCopy, AnOutboxKeptWithoutSentValuesStillLoads) {
  const Json base = Json::Map{{"Currencies", Json::Map{{"11", 50.0}}}};
  const Json::Map changes{{"Currencies.11", 150.0}};
  const Json parcel = Json::Map{{"base", base}, {"changes", changes}};
  // A parcel with only a base and its changes: no stamps, no marks and nothing about what was
  // sent.
  Archive::Read(Json::Map{{"parcels", Json::Map{{"Users/ann", sdk::PackDocument(parcel)}}}}, *CloudOutbox::Ins());
  // The store still holds the base's 50, so nothing has arrived and the change to 150 is unsent.
  // With 150 in the store the change is the same value and does no harm.
  EXPECT_EQ(CloudOutbox::Ins()->Unsent({"Users", "ann"}, base), changes);
  EXPECT_EQ(CloudOutbox::Ins()->Unsent({"Users", "ann"}, Json::Map{{"Currencies", Json::Map{{"11", 150.0}}}}), changes);
  // 90 is neither the base nor this device's value, so another device has played since and the
  // older change gives way.
  EXPECT_TRUE(CloudOutbox::Ins()->Unsent({"Users", "ann"}, Json::Map{{"Currencies", Json::Map{{"11", 90.0}}}}).empty());
}

TEST_F(CloudCopy, UnsentChangesYieldToLaterPlayOnAnotherDeviceWhileGainsAddUp) {
  Tick();
  Coins().AddValue(5, /*forceSave=*/true);
  UserData::SetStat(kLevel, 3);
  Store().link.offline = true;
  // The quit cannot send either change, and the start after it has a working link again.
  Restart();
  Store().Update({"Users", "ann"}, {{"Currencies.11", 900.0}, {"Stats.21", 8.0}});
  ASSERT_TRUE(SyncWithCloud());
  // The level takes the later value, 8, whereas the coins won here go on top of the other
  // device's: 900 + 5.
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 8);
  EXPECT_EQ(Coins().Value(), 905);
}

TEST_F(CloudCopy, AnOfflineDeviceKeepsEveryFieldThatTheOtherDeviceLeftAlone) {
  constexpr double kEndless = std::numeric_limits<double>::infinity();
  /// What one device changes; the rest it leaves alone.
  struct Play {
    std::optional<double> coins, level, crowns, keys;
    std::optional<std::string> name;

    void Apply() const {
      // Each number is the amount to arrive at, not what to add, so the play adds the difference
      // from what the device has.
      if (coins) Coins().AddValue(*coins - Coins().Value(), /*forceSave=*/true);
      if (level) UserData::SetStat(kLevel, static_cast<int>(*level));
      if (crowns)
        UserInventory::Find(kCrown)->AddAmount(static_cast<int>(*crowns - UserInventory::Find(kCrown)->Amount()));
      if (keys) {
        const auto key = UserInventory::FindOrCreateChestKey(kChest);
        key->AddAmount(static_cast<int>(*keys) - key->Amount());
      }
      if (name) UserData::SetUserName(*name);
    }
  };
  struct Case {
    const char* story;
    Play phone, tablet;
  };
  const Play start{.coins = 100, .level = 1, .crowns = 0, .keys = 0, .name = "Ann"};
  const Case cases[] = {
      {"the phone's level and crowns, the tablet's coins", {.level = 9, .crowns = 2}, {.coins = 500}},
      {"both change the coins", {.coins = 150, .level = 9}, {.coins = 500}},
      {"the tablet changes nothing", {.coins = 150, .keys = 4, .name = "Bo"}, {}},
      {"the tablet changes what the phone changed", {.level = 9, .name = "Bo"}, {.level = 4, .name = "Cy"}},
      {"each changes other entries of one map", {.crowns = 2}, {.keys = 3}},
      {"the phone changes everything, the tablet one field",
       {.coins = 150, .level = 9, .crowns = 2, .keys = 4, .name = "Bo"},
       {.name = "Cy"}},
  };
  SwitchToDevice("phone");
  ASSERT_TRUE(SyncWithCloud());
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    // Sets all five fields on the phone, so each case starts from the same document whatever the
    // last one left.
    start.Apply();
    Tick();
    Store().link.offline = true;
    test.phone.Apply();
    Tick();
    // The phone is offline when it quits, so its play stays in its folder while the tablet goes
    // on.
    Restart();
    Store().link.offline = false;

    SwitchToDevice("tablet");
    ASSERT_TRUE(SyncWithCloud());
    test.tablet.Apply();
    Tick();

    SwitchToDevice("phone");
    ASSERT_TRUE(SyncWithCloud());
    // What each device added to an amount adds up; elsewhere the later change wins.
    const auto expected = [&](const auto& field) {
      // The tablet plays after the phone, so its value is taken first, then the phone's, then the
      // one both started from.
      return (test.tablet.*field).value_or((test.phone.*field).value_or(*(start.*field)));
    };
    const auto added = [&](std::optional<double> Play::* field, double most) {
      // A device that left the field alone falls back to the start and adds 0. For the coins of
      // the second case the phone adds 50 and the tablet 400, so 100 + 50 + 400 = 550 is expected,
      // not the later 500.
      const double phone = (test.phone.*field).value_or(*(start.*field)) - *(start.*field);
      const double tablet = (test.tablet.*field).value_or(*(start.*field)) - *(start.*field);
      return std::clamp(*(start.*field) + phone + tablet, 0.0, most);
    };
    EXPECT_EQ(Coins().Value(), added(&Play::coins, Coins().MaxValue()));
    EXPECT_EQ(UserData::Stat(kLevel).AsInt(), expected(&Play::level));
    EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), added(&Play::crowns, kEndless));
    EXPECT_EQ(UserInventory::FindOrCreateChestKey(kChest)->Amount(), added(&Play::keys, kEndless));
    EXPECT_EQ(UserData::UserName(), expected(&Play::name));
    Tick();
    EXPECT_EQ(StoredCoins(), added(&Play::coins, Coins().MaxValue()));
    EXPECT_EQ(Stored()["Stats"]["21"], Json(expected(&Play::level)));
    EXPECT_EQ(Stored()["Items"]["42"]["Amount"], Json(static_cast<int>(added(&Play::crowns, kEndless))));
    EXPECT_EQ(Stored()["Attributes"]["32"], Json(expected(&Play::name)));
  }
}

TEST_F(CloudCopy, ANewOrBlankCloudDocumentTakesNothingFromThePlayer) {
  LogIn();
  Await(RemoteDataManager::DeleteAll());
  RestartAndSync();
  // The first restart has the document created anew, and this one merges the document that was
  // just created.
  RestartAndSync();
  EXPECT_EQ(UserData::LoginDay(), 1);

  const std::string profileId = UserData::ProfileId();
  // A document with its default values must not pass for play: the device keeps its profile, its
  // login day and its level and sends them again.
  Store().Set({"Users", "ann"}, Archive::Write(FirestoreUserData()));
  RestartAndSync();
  Tick();
  EXPECT_EQ(UserData::ProfileId(), profileId);
  EXPECT_EQ(Stored()["ProfileId"], Json(profileId));
  EXPECT_EQ(Stored()["LoginDay"], Json(1));
  EXPECT_EQ(Stored()["Stats"]["21"], Json(1.0));
}

TEST_F(CloudCopy, AKillAtAnyStepOfAFirstSignInCostsNothing) {
  struct Case {
    const char* step;
    /// Plays the first sign-in up to the kill, every answer taking a second.
    std::function<void(const int& requests, const std::shared_ptr<bool>& synced)> playUntilKill;
  };
  const auto requestsMade = [this](int count) {
    // The kill comes while an answer is still a second away: after one request the read has left,
    // after two the creation has. The count is passed by reference, since it goes on rising while
    // the game runs.
    return
        [this, count](const int& requests, const auto&) { ASSERT_TRUE(RunUntil([&] { return requests == count; })); };
  };
  const auto synced = [this](bool upload, double wait) {
    return [this, upload, wait](const int&, const std::shared_ptr<bool>& done) {
      // The read and the creation take a second each, which is more than the usual limit of one
      // second allows.
      ASSERT_TRUE(RunUntil([&] { return *done; }, 5));
      if (upload) Tick();
      Seconds(wait);
    };
  };
  const Case cases[] = {
      {"the read of the account's document sent", requestsMade(1)},
      {"its creation sent", requestsMade(2)},
      {"its creation answered", synced(false, 0)},
      {"the first upload sent", synced(true, 0)},
      {"the first upload answered", synced(true, 1.1)},
  };
  int device = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.step);
    SwitchToDevice(fmt::format("phone{}", ++device));
    const std::string account = fmt::format("bob{}", device);
    // Won before this account is signed in, so nothing but the device's saves holds it.
    Coins().AddValue(40, /*forceSave=*/true);
    UserData::SetStat(kLevel, 6);
    UserData::Ins()->Save();
    UserInventory::Find(kCrown)->AddAmount(2);
    UserInventory::FindOrCreateChestKey(kChest)->AddAmount(4);
    UserInventory::Ins()->Save();

    UserData::SetUserId(account);
    Store().link.latency = 1;
    // Counting begins after the account is set and before the sync starts, so that the read of its
    // document is request number one.
    int requests = 0;
    Store().link.onRequest.Connect(scope, [&](const std::string&, const Json&) { ++requests; });
    test.playUntilKill(requests, StartSyncWithCloud());
    KillAndRestart();
    UserData::SetUserId(account);
    ASSERT_TRUE(SyncWithCloud());
    Tick();

    // An empty folder with the same account: what the tablet shows can only have come from the
    // cloud.
    SwitchToDevice(fmt::format("tablet{}", device));
    ASSERT_TRUE(SyncWithCloud());
    EXPECT_EQ(Coins().Value(), 40);
    EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 6);
    EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
    const auto key = UserInventory::FindChestKey(kChest);
    // The key may not be there at all if its upload was lost. That has to count as 0 and fail the
    // check, not crash on an empty pointer.
    EXPECT_EQ(key ? key->Amount() : 0, 4);
  }
}

TEST_F(CloudCopy, ACloudDocumentThatIsNoDocumentIsWrittenAnewFromTheDevice) {
  Coins().AddValue(300, /*forceSave=*/true);
  UserData::SetStat(kLevel, 7);
  UserInventory::Find(kCrown)->AddAmount(2);
  Tick();
  const std::string profileId = UserData::ProfileId();
  // No other device has been chosen in this test, so the data folder is still the root that the
  // cloud lies in.
  local::Database cloud(options.dataFolder / "cloud" / "cloud_documents.db", "");
  const auto keptAside = [&](const std::string& damage) {
    return cloud.QueryValue("SELECT COUNT(*) FROM unreadable_documents WHERE id = 'ann' AND content = ?", {damage});
  };
  bool cutToo = true;
  // The first two are not whole JSON. The other three are, but a list, a null and a number are no
  // document with fields either.
  for (const std::string damage : {R"({"Currencies":{"11":3)", "", "[1,2]", "null", "5"}) {
    SCOPED_TRACE(damage);
    cloud.Execute("UPDATE documents SET content = ? WHERE id = 'ann'", {damage});
    Restart();
    // A cut connection is still tried again.
    Store().link.offline = std::exchange(cutToo, false);
    if (Store().link.offline) {
      EXPECT_FALSE(SyncWithCloud());
      EXPECT_TRUE(TakeError("cannot be reached"));
      Store().link.offline = false;
      Seconds(1.5);
    } else {
      ASSERT_TRUE(SyncWithCloud());
    }
    EXPECT_TRUE(TakeError("The cloud document Users/ann cannot be read, so the device keeps its data"));
    // The damaged text is put aside unchanged, once for each damage, before the device writes its
    // own data in its place.
    EXPECT_EQ(keptAside(damage), Json(1));
    EXPECT_EQ(Coins().Value(), 300);
    EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 7);
    EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
    EXPECT_EQ(UserData::ProfileId(), profileId);
    Tick();
    EXPECT_EQ(StoredCoins(), 300);
    EXPECT_EQ(Stored()["Stats"]["21"], Json(7.0));
    EXPECT_EQ(Stored()["Items"]["42"]["Amount"], Json(2));
    EXPECT_EQ(Stored()["ProfileId"], Json(profileId));
  }
  SwitchToDevice("tablet");
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_EQ(Coins().Value(), 300);
  EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
}

TEST_F(CloudCopy, ALocalCloudThatCannotWriteAcknowledgesNothing) {
  Coins().AddValue(100, /*forceSave=*/true);
  Tick();
  {
    local::Database other(options.dataFolder / "cloud" / "cloud_documents.db", "");
    // Held until the connection closes at the end of the block, so neither tick below can be
    // written. The store must not answer as if it had been.
    other.Execute("BEGIN EXCLUSIVE");
    RestartAndSync();
    EXPECT_EQ(Coins().Value(), 100);
    Coins().AddValue(550, /*forceSave=*/true);
    Tick();
    Tick();
  }
  KillAndRestart();
  ASSERT_TRUE(SyncWithCloud());
  // 100 from before and the 550 that was refused. Had a tick been acknowledged, the device would
  // have dropped the 550 from its unsent changes and shown 100.
  EXPECT_EQ(Coins().Value(), 650);
  Tick();
  EXPECT_EQ(StoredCoins(), 650);
}

TEST_F(CloudCopy, ALockedLocalCloudFailsEveryRequestAtOnceAndTheChangeIsSentLater) {
  constexpr int kSends = 10;
  Coins().AddValue(100, /*forceSave=*/true);
  Tick();
  using Clock = std::chrono::steady_clock;
  Clock::duration waited{};
  {
    local::Database documents(options.dataFolder / "cloud" / "cloud_documents.db", "");
    local::Database functions(options.dataFolder / "cloud" / "cloud_functions.db", "");
    for (local::Database* other : {&documents, &functions}) other->Execute("BEGIN EXCLUSIVE");
    for (int send = 0; send < kSends; ++send) {
      Coins().AddValue(10, /*forceSave=*/true);
      // Measured from here, so that the forced save of the gain is left out and only the two
      // requests count.
      const Clock::time_point begun = Clock::now();
      Tick();
      Task<Json> call = Functions().Call(
          "syncdate-pushdays", Json::Map{{"key", "ann"}, {"ids", Json::Array{1}}, {"values", Json::Array{1}}});
      waited += Clock::now() - begun;
      // The call has its answer without a single frame in between, so the lock was not waited for.
      ASSERT_TRUE(call.IsDone());
      EXPECT_THROW(call.Result(), sdk::CloudError);
    }
  }
  // A tenth of a second for each of the twenty requests would come to two seconds.
  EXPECT_LT(waited, std::chrono::milliseconds(300));
  EXPECT_EQ(StoredCoins(), 100);
  // The locks are gone with the block. This gives the refused changes time to be tried again, and
  // together they make 100 + 10 * 10 = 200.
  Seconds(2);
  Tick();
  EXPECT_EQ(StoredCoins(), 100 + 10 * kSends);
}

TEST_F(CloudCopy, ADamagedLocalCloudIsKeptAsideAndStartsAfresh) {
  Coins().AddValue(100, /*forceSave=*/true);
  Tick();
  const std::filesystem::path file = options.dataFolder / "cloud" / "cloud_documents.db";
  // Ends the game first, so that the database is closed when its file is replaced.
  app.reset();
  Files::WriteAtomically(file, "not a database, nor ever was");
  Start();
  ASSERT_TRUE(SyncWithCloud());
  // The cloud is empty now, so the 100 comes from the device, which then fills the new document
  // with it.
  EXPECT_EQ(Coins().Value(), 100);
  EXPECT_EQ(Files::Read(file.string() + ".bak"), "not a database, nor ever was");
  Tick();
  KillAndRestart();
  // Read after another start, which shows that the fresh database is on the disk and not only in
  // memory.
  EXPECT_EQ(StoredCoins(), 100);
}

TEST_F(CloudCopy, GrowthIsNotTakenBackByTheNextMerge) {
  Energy().AddValue(-10);
  Calendar::Advance(kDay);
  Energy().UpdateGrow();
  RestartAndSync();
  // The energy went from 20 to 10 and grew back within the day. The store may still hold the 10,
  // which must not come back with the merge.
  EXPECT_EQ(Energy().Value(), 20);
}

TEST_F(CloudCopy, EachStepOfGrowthCountsOnceHoweverManyDevicesGrowAndEverySpendCounts) {
  OnTheServersDeadlines();
  Energy().AddValue(-10);
  SendNow();
  Calendar::Advance(30 * 60);

  // The other device's write of the energy lands just before this one's, so the growth here meets
  // a store that has already grown.
  AtTheSameMoment tablet(Store(), {"Users", "ann"}, [](const AtTheSameMoment::Fields& fields) {
    return fields.contains(fmt::format("Currencies.{}", kEnergy));
  });
  GrowAndSend();
  EXPECT_TRUE(tablet.Wrote());
  // Half an hour adds 2 to the 10. Both devices grew by it, but from the same deadline, so it
  // counts once: 12, not 14. The spend after it comes off in full.
  EXPECT_EQ(Stored()["Currencies"][std::to_string(kEnergy)], Json(12.0));
  Energy().AddValue(-1);
  SendNow();
  EXPECT_EQ(Stored()["Currencies"][std::to_string(kEnergy)], Json(11.0));

  // A later step grows once too.
  Calendar::Advance(11 * 60);
  GrowAndSend();
  EXPECT_EQ(Stored()["Currencies"][std::to_string(kEnergy)], Json(12.0));
  RestartAndSync();
  EXPECT_EQ(Energy().Value(), 12);
}

TEST_F(CloudCopy, GrowthFillsWhatTheStoreHoldsUpToTheCapWhateverThisDeviceLastSawThere) {
  OnTheServersDeadlines();
  const std::string energy = fmt::format("Currencies.{}", kEnergy);
  // What another device made of the 14 that this one saw: a spend, and a gain that this growth would carry past the
  // cap.
  for (const double elsewhere : {10.0, 18.0}) {
    SCOPED_TRACE(elsewhere);
    Energy().AddValue(14 - Energy().Value());
    SendNow();
    ASSERT_EQ(StoredEnergy(), 14);
    Store().Update({"Users", "ann"}, {{energy, elsewhere}});
    // A day is more than enough to fill up to the cap of 20. This device grows from 14, a gain of
    // 6, but adding that to the store would leave 16 in the one case and 24 in the other.
    Calendar::Advance(kDay);
    GrowAndSend();
    ExpectEnergyInTheCloudAndAfterARestart(20);
  }
}

TEST_F(CloudCopy, WhatTheStoreLacksAfterItsDeadlineWasGrownFromGrowsFromANewDeadline) {
  OnTheServersDeadlines();
  Energy().AddValue(-1);
  SendNow();
  // Taken before the day passes, as the other device's note below has to name growth from this
  // very deadline.
  const DateTime deadline = Calendar::Now().AddSeconds(Energy().LastSeconds());
  Calendar::Advance(kDay);
  // Another device grew from the account's deadline to the cap, and then a spend of 6 that a third one made before
  // reached the store.
  Store().Update({"Users", "ann"}, {{fmt::format("Currencies.{}", kEnergy), 14.0},
                                    {fmt::format("{}.{}", UserCurrency::kGrownField, kEnergy),
                                     Archive::Write(remotedata::Timestamp::FromLocal(deadline.AddSeconds(1)))}});
  RestartAndSync();
  LogIn();
  ASSERT_EQ(Energy().Value(), 14);
  // The day's growth from the old deadline is noted as done, so nothing is added to the 14. The
  // energy waits for a new deadline, which the ten minutes below reach for one step.
  GrowAndSend();
  EXPECT_EQ(Energy().Value(), 14);
  EXPECT_EQ(StoredEnergy(), 14);
  Calendar::Advance(10 * 60 + 1);
  GrowAndSend();
  ExpectEnergyInTheCloudAndAfterARestart(15);
}

TEST_F(CloudCopy, ASpendFromTheCapFirstGrowsWhatTheAccountsDeadlineMadeDueForAnotherDevicesSpend) {
  profile->syncDate = true;
  const std::string energy = fmt::format("Currencies.{}", kEnergy);
  struct Case {
    const char* story;
    /// How long before this device's spend the other device's spend set the account's deadline, if it did.
    std::optional<double> spentAgo;
    double expected;
    /// The other device spent once this device's start had fetched the account's deadlines, and before anything of
    /// this device asked for the energy's.
    bool afterTheStart = false;
  };
  const Case cases[] = {
      {"a day before", kDay, 17},
      {"a day before, after this device's start", kDay, 17, true},
      {"a minute before: nothing is due yet", 60, 15},
      {"with no deadline at the server, as for a balance that never fell below the cap", std::nullopt, 15},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    // Brings the energy back to the cap of 20, from which the other device and this one both
    // spend.
    Energy().AddValue(20 - Energy().Value());
    SendNow();
    ASSERT_EQ(StoredEnergy(), 20);
    // The other device spent 2 from the cap, which set the account's deadline, and its write reached the store after
    // this device last read it.
    Await(SyncDate::Delete(UserData::UserId()));
    const auto spend = [&] {
      if (test.spentAgo) Await(SyncDate::PushSeconds(UserData::UserId(), kEnergy, 10 * 60));
    };
    if (!test.afterTheStart) spend();
    RestartAndSync();
    // The deadlines are fetched first and the other device's is set after that, so the fetched
    // ones are out of date when this device spends.
    if (test.afterTheStart) {
      Await(SynchronizableTime::CacheTimes(UserData::UserId()));
      spend();
    } else {
      LogIn();
    }
    Store().Update({"Users", "ann"}, {{energy, 18.0}});
    Calendar::Advance(test.spentAgo.value_or(kDay));

    // With a deadline from a day ago, the 18 fills to 20 before the 3 comes off, which leaves 17.
    // With nothing due the spend comes straight off the 18 and leaves 15.
    Energy().AddValue(-3);
    Seconds(0.5);
    SendNow();
    ExpectEnergyInTheCloudAndAfterARestart(test.expected);
  }
}

TEST_F(CloudCopy, GrowthKeptUnsentThroughAKillGrowsOnceWhenAnotherDeviceGrowsFromTheSameDeadlineFirst) {
  OnTheServersDeadlines();
  const std::string energy = fmt::format("Currencies.{}", kEnergy);
  struct Case {
    const char* story;
    /// Of the members of the kept parcel.
    std::function<void(Json::Map& parcel)> edit;
    /// Another device grows from the same deadline just before the carried growth is written.
    bool raced = true;
    /// Spent once the energy had grown, and kept unsent with the growth.
    double spent = 0;
  };
  const Case cases[] = {
      {"as kept", {}},
      {"as kept, with no other device", {}, false},
      {"beside entries of another form, with a newer build's members at every depth",
       [&](Json::Map& parcel) {
         Json::Map& meanings = parcel["meanings"].AsMap();
         ASSERT_TRUE(meanings[energy]["growth"].IsMap());
         meanings[energy].AsMap()["newer"] = kNewer;
         meanings[energy].AsMap()["growth"].AsMap()["newer"] = kNewer;
         meanings["Currencies.11"] = Json::Map{{"kind", "change"}, {"growth", 3}};
         meanings["Stats.21"] = "text";
         meanings["Items.42.Amount"] = Json::Map{{"kind", "a-newer-kind"}};
         meanings["Items.43"] = Json::Map{{"kind", "union"}, {"left", 4}, {"merge", "text"}};
       }},
      {"kept by an older build, without meanings", [](Json::Map& parcel) { parcel.erase("meanings"); }, false},
      {"with a spend after the growth", {}, true, 3},
      {"with a spend after the growth, and no other device", {}, false, 3},
      {"with a spend after the growth, and a newer build's members at every depth",
       [&](Json::Map& parcel) {
         Json::Map& meanings = parcel["meanings"].AsMap();
         ASSERT_TRUE(meanings[energy]["growth"]["then"].IsNumber());
         meanings[energy].AsMap()["newer"] = kNewer;
         meanings[energy].AsMap()["growth"].AsMap()["newer"] = kNewer;
         meanings["Currencies.11"] = Json::Map{{"kind", "change"}, {"growth", Json::Map{{"then", "text"}}}};
       },
       true, 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    Energy().AddValue(10 - Energy().Value());
    SendNow();
    ASSERT_EQ(StoredEnergy(), 10);
    Store().link.offline = true;
    Calendar::Advance(kDay);
    Energy().UpdateGrow();
    ASSERT_EQ(Energy().Value(), 20);
    // Spent from the grown 20, so the device holds 17 and the parcel has both a growth and what
    // came after it.
    if (test.spent) Energy().AddValue(-test.spent);
    Tick();
    KillAndRestart();
    if (test.edit) EditParcelAndRestart(test.edit);
    Store().link.offline = false;
    std::optional<AtTheSameMoment> tablet;
    if (test.raced) {
      // With its own write's note, and nothing of the notes of this device's runs.
      tablet.emplace(
          Store(), sdk::DocumentReference{"Users", "ann"},
          [&](const AtTheSameMoment::Fields& fields) { return fields.contains(energy); },
          [&](AtTheSameMoment::Fields& fields) {
            // The other device's write is built from this one's, keeping the paths of the growth
            // note and the write marks, with the energy at 20 and without this device's spend.
            AtTheSameMoment::Fields theirs;
            for (const auto& [path, value] : fields) {
              if (path.starts_with("Grown.") || path.starts_with("Writes.")) theirs[path] = value;
            }
            theirs[energy] = 20.0;
            fields = std::move(theirs);
          });
    }
    ASSERT_TRUE(SyncWithCloud());
    SendNow();
    EXPECT_EQ(tablet && tablet->Wrote(), test.raced);
    // The growth may fill the 10 only once, and the spend comes off after it: 20 - 3 = 17 with or
    // without the other device, and 20 where nothing was spent.
    ExpectEnergyInTheCloudAndAfterARestart(20 - test.spent);
  }
}

TEST_F(CloudCopy, ASpendThatReachesTheStoreAfterAGrowthThatCameLaterInPlayIsFilledByIt) {
  profile->syncDate = true;
  const std::string energy = fmt::format("Currencies.{}", kEnergy);
  const std::string unused = fmt::format("{}.{}", UserCurrency::kUnusedField, kEnergy);
  struct Case {
    const char* story;
    /// The phone spends after the tablet's growth.
    bool spendAfterTheGrowth = false;
    /// Of the members of the phone's kept parcel.
    std::function<void(Json::Map& parcel)> edit;
    /// In place of what the tablet's growth noted in the store, or a map of members added to it.
    std::optional<Json> noted;
    // The phone's 6 comes off the stored 20, and steps that the tablet's growth had left over fill
    // it up again. Where there is no note of such steps, or the spend came after the growth, it
    // stays at 14.
    double expected = 20;
    /// The tablet spends only once the day has passed, from its cap: it grows from the phone's deadline first, which
    /// finds the store at the cap.
    bool fromTheCap = false;
  };
  const Case cases[] = {
      {"as kept"},
      {"beside entries of another form, with a newer build's members at every depth", false,
       [&](Json::Map& parcel) {
         Json::Map& meanings = parcel["meanings"].AsMap();
         ASSERT_TRUE(meanings[energy]["made"].IsMap());
         meanings[energy].AsMap()["newer"] = kNewer;
         meanings[energy].AsMap()["made"].AsMap()["newer"] = kNewer;
         meanings["Currencies.11"] = Json::Map{{"kind", "change"}, {"made", Json::Map{{"at", 3}}}};
         meanings["Items.42.Amount"] = Json::Map{{"kind", "value"}, {"made", "text"}};
       }},
      {"with a newer build's members in what the growth noted", false, {}, Json::Map{{"newer", kNewer}}},
      {"where the growth found the store at the cap", false, {}, {}, 17, true},
      // The growth came first in play, and filled what was there before the spend.
      {"made after the growth", true, {}, {}, 14},
      {"kept by an older build, without meanings", false, [](Json::Map& parcel) { parcel.erase("meanings"); }, {}, 14},
      {"where the growth noted nothing of what it left, as an older build's", false, {}, Json(), 14},
      {"over a note of another form", false, {}, "text", 14},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    SwitchToDevice("tablet");
    ASSERT_TRUE(SyncWithCloud());
    Energy().AddValue(20 - Energy().Value());
    SendNow();
    ASSERT_EQ(StoredEnergy(), 20);
    SwitchToDevice("phone");
    ASSERT_TRUE(SyncWithCloud());
    ASSERT_EQ(Energy().Value(), 20);
    const auto spendOffline = [&] {
      Store().link.offline = true;
      Energy().AddValue(-6, /*forceSave=*/true);
      // The new deadline reaches the server, but the spend does not reach the store.
      SendNow();
      KillAndRestart();
    };
    // A spend made before the tablet's growth has to be in the phone's folder before the tablet
    // plays. The other order is played further down, after the growth.
    if (!test.spendAfterTheGrowth) spendOffline();

    // The tablet spends 3, and a day later grows the 3 back from its deadline, with most of the day's steps left.
    SwitchToDevice("tablet");
    Store().link.offline = false;
    ASSERT_TRUE(SyncWithCloud());
    if (test.fromTheCap) {
      LogIn();
      Calendar::Advance(kDay);
      // The phone's deadline has passed by a day, so the growth comes first and finds the store
      // full at 20. Then the 3 comes off. The phone's 6 is later filled from what that growth left
      // over, so 17 remains.
      Energy().AddValue(-3);
      Seconds(0.5);
      SendNow();
      ASSERT_EQ(StoredEnergy(), 17);
    } else {
      Energy().AddValue(-3);
      SendNow();
      Calendar::Advance(kDay);
      GrowAndSend();
      ASSERT_EQ(StoredEnergy(), 20);
    }
    // Each case rests on the note of the steps left over, so it has to be there before it is
    // changed or used.
    ASSERT_TRUE(Stored()["Unused"][std::to_string(kEnergy)].IsMap());
    if (test.noted) {
      // A map is added to what the growth noted, as a newer build would do it. Any other form
      // takes the place of the whole note.
      Json noted = test.noted->IsMap() ? Stored()["Unused"][std::to_string(kEnergy)] : *test.noted;
      for (const auto& [name, member] : test.noted->IsMap() ? test.noted->AsMap() : Json::Map{}) {
        noted.AsMap()[name] = member;
      }
      Store().Update({"Users", "ann"}, {{unused, noted}});
    }

    SwitchToDevice("phone");
    if (test.spendAfterTheGrowth) {
      ASSERT_TRUE(SyncWithCloud());
      spendOffline();
    }
    if (test.edit) EditParcelAndRestart(test.edit);
    Store().link.offline = false;
    ASSERT_TRUE(SyncWithCloud());
    SendNow();
    ExpectEnergyInTheCloudAndAfterARestart(test.expected);
  }
}

TEST_F(CloudCopy, AGrowthCarriedOnAtAStartLeavesTheDeviceAtWhatTheStoreThenHolds) {
  OnTheServersDeadlines();
  const std::string energy = fmt::format("Currencies.{}", kEnergy);
  const std::string grown = fmt::format("{}.{}", UserCurrency::kGrownField, kEnergy);
  struct Case {
    const char* story;
    /// What another device wrote while this one was away: the energy, and whether it grew from the same deadline.
    double elsewhere;
    bool grewThere;
    double expected;
  };
  const Case cases[] = {
      {"another device grew from the same deadline and spent 6", 14, true, 11},
      {"another device spent 2 before the deadline, and grew nothing", 8, false, 17},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    Energy().AddValue(10 - Energy().Value());
    SendNow();
    ASSERT_EQ(StoredEnergy(), 10);
    // Read while the energy is below the cap and before the day passes: the deadline that the
    // growth below starts from.
    const DateTime deadline = Calendar::Now().AddSeconds(Energy().LastSeconds());
    Store().link.offline = true;
    Calendar::Advance(kDay);
    Energy().UpdateGrow();
    // The device goes from 10 to 20 and then to 17, and keeps both the growth and the spend
    // unsent.
    Energy().AddValue(-3);
    Tick();
    KillAndRestart();
    Store().link.offline = false;
    AtTheSameMoment::Fields theirs{{energy, test.elsewhere}};
    if (test.grewThere) theirs[grown] = Archive::Write(remotedata::Timestamp::FromLocal(deadline.AddSeconds(1)));
    Store().Update({"Users", "ann"}, std::move(theirs));

    ASSERT_TRUE(SyncWithCloud());
    SendNow();
    // Where the other device grew from the same deadline, only the spend is left to count: 14 - 3
    // = 11. Where it did not, the growth fills its 8 to 20 first, and the spend leaves 17.
    EXPECT_EQ(StoredEnergy(), test.expected);
    // Checked without a restart: the running game showed 17 before the merge and has to take over
    // what its own write left in the store.
    EXPECT_EQ(Energy().Value(), test.expected);
    RestartAndSync();
    EXPECT_EQ(Energy().Value(), test.expected);
  }
}

TEST_F(CloudCopy, ASpendAfterAGrowthComesOffItWhereTheGrowthFilledAnEarlierSpendThatWasStillUnsent) {
  OnTheServersDeadlines();
  Store().link.offline = true;
  Energy().AddValue(-5, /*forceSave=*/true);
  Tick();
  KillAndRestart();
  Calendar::Advance(kDay);
  Store().link.offline = false;
  ASSERT_TRUE(SyncWithCloud());
  // The carried spend is still unsent when the energy grows, and a spend is made after the growth.
  Store().link.offline = true;
  Energy().UpdateGrow();
  ASSERT_EQ(Energy().Value(), 20);
  // The growth has covered the earlier 5, so only these 2 may come off the full 20. Taking the 5
  // off as well would leave 13.
  Energy().AddValue(-2, /*forceSave=*/true);
  Store().link.offline = false;
  SendNow();
  ExpectEnergyInTheCloudAndAfterARestart(18);
}

TEST_F(CloudCopy, OddCloudValuesAreContained) {
  Tick();
  // "Garden" stands for what a later version adds: read leniently, it costs nothing.
  Store().Update({"Users", "ann"},
                 {{"Stats.21", 1e9}, {"Currencies.x", 5}, {"Currencies.11", 12}, {"Garden", Json::Map{{"roses", 3}}}});
  RestartAndSync();
  // A currency named x costs the coins nothing, as their 12 is taken.
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 1'000'000'000);
  EXPECT_EQ(Coins().Value(), 12);

  Store().Update({"Users", "ann"}, {{"Stats.22", 7}, {"Stats.x", 1}});
  RestartAndSync();
  // Among the stats the same name is logged, and the 7 beside it is not taken.
  EXPECT_TRUE(TakeError("\"x\""));
  EXPECT_EQ(UserData::Stat(kVip).AsInt(), 0);
}

TEST_F(CloudCopy, AnUnreadableCloudValueCostsOnlyItselfAndDoesNotHoldTheStart) {
  UserData::SetStat(kLevel, 7);
  UserInventory::Find(kCrown)->AddAmount(2);
  Tick();
  const std::string profileId = UserData::ProfileId();
  Store().Update(
      {"Users", "ann"},
      {{"Stats.21", "abc"}, {"Stats.22", 1.0}, {"Items.42.Amount", "lots"}, {"Items.41.Amount", 4}, {"ProfileId", 5}});
  // The first read fails on the cut link, and the step that is still running meets the odd values
  // on its next try. It has to get past both.
  Restart();
  Store().link.offline = true;
  EXPECT_FALSE(SyncWithCloud());
  EXPECT_TRUE(TakeError("cannot be reached"));
  Store().link.offline = false;
  Seconds(1.5);

  // For the item the log names the whole entry, not its amount.
  for (const char* path : {"Stats.21", "Items.42", "ProfileId"}) {
    EXPECT_TRUE(TakeError(fmt::format("Users/ann cannot be read at {}", path))) << path;
  }
  EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 7);
  EXPECT_EQ(UserData::Stat(kVip).AsInt(), 1);
  EXPECT_EQ(UserData::ProfileId(), profileId);
  // The crowns keep the device's 2, while the caps take the 4 that stood beside them in the same
  // map.
  EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
  EXPECT_EQ(UserInventory::Find(kCap)->Amount(), 4);
  Tick();
  EXPECT_EQ(Stored()["Stats"]["21"], Json(7.0));
  EXPECT_EQ(Stored()["ProfileId"], Json(profileId));
}

TEST_F(CloudCopy, EveryKindOfUnreadableCloudValueLeavesTheDevicesOwn) {
  Coins().AddValue(300, /*forceSave=*/true);
  UserData::SetStat(kLevel, 7);
  UserData::SetStat(kSpeed, 2.5f);
  UserInventory::Find(kCrown)->AddAmount(2);
  UserInventory::FindOrCreateChestKey(kChest)->AddAmount(4);
  UserData::SetUserName("Ann");
  LogIn();
  Tick();
  RestartAndSync();
  const Json good = Stored();
  Json itemWithoutAmount = good["Items"]["42"];
  // An item that is a proper map but has no amount is tried among the values below.
  itemWithoutAmount.AsMap().erase("Amount");

  struct Case {
    const char* path;
    std::vector<Json> values;
    /// Where the log says the document cannot be read.
    const char* logged;
  };
  const Json list = Json::Array{1}, map = Json::Map{{"n", 1}};
  // The right value depends on the field: 2.5 is wrong for the level, a whole number, but would do
  // for the speed. The huge numbers do not fit the type that the field is kept in, and amounts and
  // days may not be negative.
  const Case cases[] = {
      {"Currencies.11", {nullptr, "300", "abc", true, list, map, -5, -1e300}, "Currencies.11"},
      {"Stats.21", {nullptr, "7", true, list, map, 2.5, 1e30, -1e30}, "Stats.21"},
      {"Stats.23", {"2.5", 1e300}, "Stats.23"},
      {"Attributes.32", {nullptr, 5, true, list, map}, "Attributes.32"},
      {"LoginDay", {nullptr, "1", 1.5, -3, 1e300, list, map}, "LoginDay"},
      {"Items.42.Amount", {nullptr, "2", true, 2.5, -1, 1e300, list}, "Items.42"},
      {"Items.42", {nullptr, 2, itemWithoutAmount}, "Items.42"},
      {"ChestKeys.51.Amount", {nullptr, "4", 4.5, -4, 1e300}, "ChestKeys.51"},
  };
  for (const Case& test : cases) {
    for (const Json& value : test.values) {
      SCOPED_TRACE(fmt::format("{} = {}", test.path, value.Dump()));
      StartOnASpoiltDocument(good, test.path, value, test.logged);
      // All the amounts are checked for each spoilt value, since one unreadable field must not
      // take its neighbours along.
      EXPECT_EQ(Coins().Value(), 300);
      EXPECT_EQ(UserData::Stat(kLevel).AsInt(), 7);
      EXPECT_EQ(UserData::Stat(kSpeed), StatValue(2.5f));
      EXPECT_EQ(UserData::UserName(), "Ann");
      EXPECT_EQ(UserData::LoginDay(), 1);
      EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
      EXPECT_EQ(UserInventory::FindChestKey(kChest)->Amount(), 4);
      Tick();
      // The device sends its own value in place of the unreadable one.
      EXPECT_EQ(Sorted(sdk::FieldAt(Stored(), test.path)), Sorted(sdk::FieldAt(good, test.path)));
    }
  }
}

TEST_F(CloudCopy, ANewerBuildsValuesBeyondThisBuildsLimitsSurviveItsStartAndItsPlay) {
  // The newer build lets the coins reach 2,000 and a cap's capacity 10, where this one stops at 1,000 and 5.
  const auto newerContent = [] {
    for (const auto& currency : GameDefinitionAsset::Require().currencies) {
      if (currency->id == kCoins) currency->maxValue = 2000;
    }
    ItemAsset::Require().Find(kCap)->capacity = 10;
  };
  // Takes effect at the next start, which the switch to the new device brings.
  editContent = newerContent;
  SwitchToDevice("newer");
  ASSERT_TRUE(SyncWithCloud());
  Coins().AddValue(1500 - Coins().Value(), /*forceSave=*/true);
  // 3 to begin with and 5 more make 8, which fits the newer capacity of 10 but not this build's 5.
  UserInventory::Find(kCap)->AddAmount(5);
  Tick();
  ASSERT_EQ(StoredCoins(), 1500);

  // Without the edit the next start is back at 1,000 coins and a capacity of 5.
  editContent = nullptr;
  SwitchToDevice("older");
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_EQ(Coins().Value(), 1500);
  EXPECT_EQ(UserInventory::Find(kCap)->Amount(), 8);
  Tick();
  // Merging on the older build must not cut the amounts down and send them back: the store keeps
  // 1,500, not 1,000.
  EXPECT_EQ(StoredCoins(), 1500);
  EXPECT_EQ(Stored()["Items"]["41"]["Amount"], Json(8));

  // Play here stops adding at this build's limits, and takes from what is above them.
  Coins().AddValue(10);
  UserInventory::Find(kCap)->AddAmount(1);
  EXPECT_EQ(Coins().Value(), 1500);
  EXPECT_EQ(UserInventory::Find(kCap)->Amount(), 8);
  // Taken from the amount itself and not from the limit, so 1,500 becomes 1,400 and not 900, and
  // the 8 caps become 6.
  Coins().AddValue(-100, /*forceSave=*/true);
  UserInventory::Find(kCap)->AddAmount(-2);
  RestartAndSync();
  EXPECT_EQ(Coins().Value(), 1400);
  EXPECT_EQ(UserInventory::Find(kCap)->Amount(), 6);
  Tick();

  editContent = newerContent;
  SwitchToDevice("newer");
  ASSERT_TRUE(SyncWithCloud());
  EXPECT_EQ(Coins().Value(), 1400);
  EXPECT_EQ(UserInventory::Find(kCap)->Amount(), 6);
}

TEST_F(CloudCopy, AnItemOrAKeyThatTheCloudCopyLacksIsSentAndReachesASecondDevice) {
  UserInventory::Find(kCrown)->AddAmount(2);
  UserInventory::FindOrCreateChestKey(kChest)->AddAmount(4);
  Tick();
  const Json good = Stored();
  struct Case {
    const char* lacking;
    std::function<void(Json::Map& stored)> remove;
  };
  const Case cases[] = {
      {"the crown", [](Json::Map& stored) { stored["Items"].AsMap().erase("42"); }},
      {"the key", [](Json::Map& stored) { stored["ChestKeys"].AsMap().erase("51"); }},
      {"every key", [](Json::Map& stored) { stored.erase("ChestKeys"); }},
  };
  int device = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.lacking);
    SwitchToDevice(fmt::format("phone{}", ++device));
    Store().Set({"Users", "ann"}, good);
    ASSERT_TRUE(SyncWithCloud());
    // The device's save now holds the entry that the cloud is about to lose, so it is the only
    // place to restore it from.
    UserInventory::Ins()->Save();
    Json lacking = good;
    test.remove(lacking.AsMap());
    Store().Set({"Users", "ann"}, lacking);
    RestartAndSync();
    EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
    EXPECT_EQ(UserInventory::FindChestKey(kChest)->Amount(), 4);
    // Sends the entry to the store again. A merge that only kept it on this device would leave the
    // tablet below without it.
    Tick();

    SwitchToDevice(fmt::format("tablet{}", device));
    ASSERT_TRUE(SyncWithCloud());
    EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), 2);
    const auto key = UserInventory::FindChestKey(kChest);
    EXPECT_EQ(key ? key->Amount() : 0, 4);
  }
}

/// The purchases and the invites, which merge the same cloud document.
class CloudCopyOfPurchasesAndInvites : public CloudCopy {
 protected:
  static constexpr int kOffer = 82;

  CloudCopyOfPurchasesAndInvites() {
    editContent = [] {
      // Installed at each start, since the content is made anew every time the game starts.
      IAPPackageAsset::Install(std::make_unique<IAPPackageAsset>());
      Archive::Read(Json::Parse(R"({"groups": [{"id": 81, "sync": true}], "datas": [{"id": 82, "groupId": 81}]})"),
                    IAPPackageAsset::Require());
    };
  }
  void MirrorDocuments(SyncRemoteData& step) override {
    step.Mirror<UserCurrency, UserData, UserInventory, UserStore, UserSocialData>();
  }
};

TEST_F(CloudCopyOfPurchasesAndInvites, AnUnreadableOrMissingCloudValueLeavesTheDevicesOwn) {
  UserStore::Ins()->UpdateBuyPackage(UserStore::Ins()->Find(kOffer));
  UserSocialData::SetInviteLink("https://invite.test/ann");
  UserSocialData::SetInviteCount(3);
  Tick();
  RestartAndSync();
  const Json good = Stored();
  ASSERT_EQ(good["TotalPurchase"], Json(1));
  ASSERT_EQ(good["InviteCount"], Json(3));
  ASSERT_EQ(good["InviteLink"], Json("https://invite.test/ann"));

  struct Case {
    const char* path;
    std::vector<Json> values;
  };
  const Json list = Json::Array{1}, map = Json::Map{{"n", 1}};
  const Case cases[] = {
      {"TotalPurchase", {nullptr, "1", true, 1.5, -1, 1e300, list, map}},
      {"InviteCount", {nullptr, "3", 3.5, -3, 1e300, list}},
      {"InviteLink", {nullptr, 5, true, list, map}},
  };
  // Checks the device first and the store after a tick, so a value that was kept but not sent
  // again is found too.
  const auto expectTheDevicesOwn = [&](const char* path) {
    EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
    EXPECT_EQ(UserSocialData::InviteCount(), 3);
    EXPECT_EQ(UserSocialData::InviteLink(), "https://invite.test/ann");
    Tick();
    EXPECT_EQ(Stored()[path], good[path]);
  };
  for (const Case& test : cases) {
    for (const Json& value : test.values) {
      SCOPED_TRACE(fmt::format("{} = {}", test.path, value.Dump()));
      StartOnASpoiltDocument(good, test.path, value, test.path);
      expectTheDevicesOwn(test.path);
    }
    SCOPED_TRACE(fmt::format("{} missing", test.path));
    Json lacking = good;
    lacking.AsMap().erase(test.path);
    // A field that is not there at all must be treated like an unreadable one: the device keeps
    // its own and sends it.
    Store().Set({"Users", "ann"}, lacking);
    RestartAndSync();
    expectTheDevicesOwn(test.path);
  }
}

TEST_F(CloudCopyOfPurchasesAndInvites, ABlankOrUnreadableDocumentTakesNothingFromThePlayer) {
  UserStore::Ins()->UpdateBuyPackage(UserStore::Ins()->Find(kOffer));
  UserSocialData::SetInviteLink("https://invite.test/ann");
  UserSocialData::SetInviteCount(3);
  UserInventory::FindOrCreateChestKey(kChest)->AddAmount(4);
  Tick();
  local::Database cloud(options.dataFolder / "cloud" / "cloud_documents.db", "");
  struct Case {
    const char* story;
    std::function<void()> spoil;
    bool unreadable;
  };
  const Case cases[] = {
      {"its first upload never arrived", [] { Store().Set({"Users", "ann"}, Archive::Write(FirestoreUserData())); },
       false},
      {"it cannot be read",
       [&] { cloud.Execute("UPDATE documents SET content = ? WHERE id = 'ann'", {std::string("[1,2]")}); }, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.story);
    test.spoil();
    RestartAndSync();
    // A blank document reads well and must log nothing, so the error is expected in the second
    // case alone. The player keeps everything in both.
    EXPECT_EQ(TakeError("The cloud document Users/ann cannot be read"), test.unreadable);
    EXPECT_EQ(UserStore::Ins()->TotalBuy(), 1);
    EXPECT_EQ(UserSocialData::InviteCount(), 3);
    EXPECT_EQ(UserSocialData::InviteLink(), "https://invite.test/ann");
    EXPECT_EQ(UserInventory::FindChestKey(kChest)->Amount(), 4);
    Tick();
    EXPECT_EQ(Stored()["TotalPurchase"], Json(1));
    EXPECT_EQ(Stored()["InviteCount"], Json(3));
    EXPECT_EQ(Stored()["ChestKeys"]["51"]["Amount"], Json(4));
  }
}

TEST_F(CloudCopyOfPurchasesAndInvites, AnEntryLackingAMemberKeepsOnlyThatMemberOfTheDevice) {
  UserInventory::Find(kCrown)->AddAmount(2);
  UserInventory::FindOrCreateChestKey(kChest)->AddAmount(4);
  Tick();
  struct Case {
    /// What a build with one member fewer wrote, and what another device changed since.
    const char* missing;
    const char* changedElsewhere;
    Json value;
    /// Read back on the device after the merge.
    std::function<Json()> merged;
  };
  const auto crowns = [] { return Json(UserInventory::Find(kCrown)->Amount()); };
  const Case cases[] = {
      {"Items.42.Locked", "Items.42.Amount", 7, crowns},
      {"Items.42.Stats", "Items.42.Amount", 8, crowns},
      {"ChestKeys.51.ChestId", "ChestKeys.51.Amount", 9,
       [] { return Json(UserInventory::FindChestKey(kChest)->Amount()); }},
      {"Stores.81.Packages.82.PromotionEndTime", "Stores.81.Packages.82.PurchaseCount", 5,
       [] { return Json(UserStore::Ins()->Find(kOffer)->PurchaseCount()); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.missing);
    const Json before = Stored();
    Json spoilt = before;
    const std::string missing = test.missing;
    // Splits the path at its last dot: "Items.42.Locked" gives the entry "Items.42" and the member
    // "Locked", which is then taken out of the entry.
    const std::string entryPath = missing.substr(0, missing.rfind('.'));
    Json entry = sdk::FieldAt(spoilt, entryPath);
    entry.AsMap().erase(missing.substr(entryPath.size() + 1));
    sdk::SetField(spoilt, entryPath, entry);
    sdk::SetField(spoilt, test.changedElsewhere, test.value);
    Store().Set({"Users", "ann"}, spoilt);
    RestartAndSync();
    EXPECT_TRUE(TakeError(fmt::format("cannot be read at {}", test.missing)));
    // The change from the other device is in the same entry as the gap and still has to be taken,
    // while the device fills in only the member that is lacking.
    EXPECT_EQ(test.merged(), test.value);
    Tick();
    EXPECT_EQ(Sorted(sdk::FieldAt(Stored(), test.missing)), Sorted(sdk::FieldAt(before, test.missing)));
    EXPECT_EQ(sdk::FieldAt(Stored(), test.changedElsewhere), test.value);
  }
}

/// With the stats that play adds to, and the bounds that the game holds stats to.
class CloudCopyOfAmounts : public CloudCopyOfPurchasesAndInvites {
 protected:
  static constexpr int kMoney = 25, kGames = 26;

  CloudCopyOfAmounts() {
    // Keeps the base class's edit before it is replaced and calls it first, so the packages are
    // still installed at every start.
    editContent = [purchases = editContent] {
      purchases();
      Records<StatDefinition>& stats = UserPropertyAsset::Require().properties.stats;
      for (const auto& stat : stats) {
        if (stat->id == kLevel) std::tie(stat->minValue, stat->maxValue) = std::pair(1, 99);
        if (stat->id == kVip) std::tie(stat->minValue, stat->maxValue) = std::pair(0, 1);
      }
      // The type of the starting value settles what the stat holds: a float for the money and a
      // whole number for the games.
      for (const auto& [id, name, initValue] : {std::tuple{kMoney, "Money", StatValue(0.f)}, {kGames, "Games", 0}}) {
        StatDefinition& stat = *stats.emplace_back(std::make_shared<StatDefinition>());
        stat.id = id;
        stat.name = name;
        stat.initValue = initValue;
        stat.minValue = 0;
        // The tests below expect gains of such stats made on several devices to add up, where the
        // level just takes the later value.
        stat.amount = true;
      }
    };
  }
};

TEST_F(CloudCopyOfAmounts, AStatValueOutOfItsRangeKeepsTheDevicesOwnAndIsSentAgain) {
  UserData::SetStat(kMoney, 9'113'350.f);
  UserData::SetStat(kVip, 1);
  UserData::SetStat(kGames, 12);
  UserData::SetStat(kLevel, 7);
  Tick();
  RestartAndSync();
  const Json good = Stored();
  struct Case {
    int stat;
    std::vector<double> values;
  };
  // Besides values outside the bounds there are some that the type cannot hold: 1e39 is too large
  // for a float, 0.5 and 2.5 are no whole numbers, and 2147483648 is one more than an int can
  // hold.
  const Case cases[] = {
      {kMoney, {-5, -1, -0.5, -1e30, -1e39, 1e39}},
      {kVip, {-1, 2, 0.5, -2147483649.0, 2147483648.0}},
      {kGames, {-1, 2.5, -1e30, 2147483648.0}},
      {kLevel, {0, -7, 100, 1e30}},
  };
  for (const Case& test : cases) {
    const std::string path = fmt::format("Stats.{}", test.stat);
    for (const double value : test.values) {
      SCOPED_TRACE(fmt::format("{} = {}", path, value));
      StartOnASpoiltDocument(good, path.c_str(), value, path.c_str());
      EXPECT_EQ(UserData::Stat(kMoney), StatValue(9'113'350.f));
      EXPECT_EQ(UserData::Stat(kVip), StatValue(1));
      EXPECT_EQ(UserData::Stat(kGames), StatValue(12));
      EXPECT_EQ(UserData::Stat(kLevel), StatValue(7));
      Tick();
      EXPECT_EQ(sdk::FieldAt(Stored(), path), sdk::FieldAt(good, path));
    }
  }
}

TEST_F(CloudCopyOfAmounts, PlayHoldsAStatToItsRange) {
  struct Case {
    int stat;
    StatValue set, held;
  };
  const Case cases[] = {
      {kMoney, -5.f, 0.f}, {kVip, 5, 1}, {kVip, -1, 0}, {kGames, -1, 0}, {kLevel, 150, 99}, {kLevel, 0, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("{} = {}", test.stat, test.set.ToString()));
    UserData::SetStat(test.stat, test.set);
    // A value past a bound is moved to the bound and not refused, unlike one from the cloud: 150
    // becomes 99, and 0 becomes 1 for the level.
    EXPECT_EQ(UserData::Stat(test.stat), test.held);
  }
  UserData::SetStat(kGames, 2);
  // Adding is held to the range as well: 2 - 3 would be -1 and ends at 0.
  UserData::AddStat(kGames, -3);
  EXPECT_EQ(UserData::Stat(kGames), StatValue(0));
}

TEST_F(CloudCopyOfAmounts, WhatDevicesGainSpendAndBuyOfflineAddsUpOnEveryDeviceAndInTheCloud) {
  /// What one device does while offline: what it wins or spends, and whether it buys a crown for 100 coins.
  struct Play {
    double coins = 0;
    int keys = 0;
    int games = 0;
    bool buys = false;

    void Apply() const {
      Coins().AddValue(coins, /*forceSave=*/true);
      UserInventory::FindOrCreateChestKey(kChest)->AddAmount(keys);
      UserData::AddStat(kGames, games);
      // Only coins that are won count as money. A spend adds 0, so the total does not fall with
      // it.
      UserData::AddStat(kMoney, static_cast<float>(std::max(coins, 0.0)));
      if (!buys) return;
      Coins().AddValue(-100, /*forceSave=*/true);
      UserInventory::Find(kCrown)->AddAmount(1);
      UserStore::Ins()->UpdateBuyPackage(UserStore::Ins()->Find(kOffer));
    }
  };
  struct Case {
    const char* story;
    std::vector<Play> devices;
  };
  const Play win30{.coins = 30, .games = 1}, win20{.coins = 20, .keys = 2, .games = 1};
  const Case cases[] = {
      {"both win", {win30, win20}},
      {"one wins, one spends", {win30, {.coins = -100}}},
      {"one buys, one wins", {{.buys = true}, win20}},
      {"both buy", {{.buys = true}, {.keys = 3, .buys = true}}},
      {"both spend most of it", {{.coins = -400}, {.coins = -450}}},
      {"three win, spend and buy", {win30, {.coins = -50, .keys = 1}, {.games = 2, .buys = true}}},
  };
  int run = 0;
  for (const Case& test : cases) {
    std::vector<int> order(test.devices.size());
    // Starts in rising order, which next_permutation needs to pass through every order once: two
    // for a pair of devices and six for three.
    std::iota(order.begin(), order.end(), 0);
    do {
      SCOPED_TRACE(fmt::format("{}, back in the order {}", test.story, fmt::join(order, " ")));
      const auto device = [&](int index) { return fmt::format("run{}device{}", run, index); };
      // The names of the devices use this number by reference, so each order gets folders of its
      // own that no earlier play has touched.
      ++run;
      SwitchToDevice(device(0));
      ASSERT_TRUE(SyncWithCloud());
      Coins().AddValue(500 - Coins().Value());
      UserInventory::Find(kCrown)->AddAmount(-static_cast<int>(UserInventory::Find(kCrown)->Amount()));
      UserInventory::FindOrCreateChestKey(kChest)->SetAmount(0);
      UserInventory::FindOrCreateChestKey(kChest)->AddAmount(0);
      UserData::SetStat(kGames, 0);
      UserData::SetStat(kMoney, 0.f);
      // Purchases cannot be set back like the amounts above, so the checks count from what earlier
      // runs have left.
      const int purchases = UserStore::Ins()->TotalBuy();
      SendNow();

      for (std::size_t i = 0; i < test.devices.size(); ++i) {
        SwitchToDevice(device(static_cast<int>(i)));
        // Each device reads the same document before it goes offline. None has sent its play yet,
        // so they all start from 500 coins.
        ASSERT_TRUE(SyncWithCloud());
        Store().link.offline = true;
        test.devices[i].Apply();
        Tick();
        Restart();
        Store().link.offline = false;
      }
      for (const int i : order) {
        SwitchToDevice(device(i));
        ASSERT_TRUE(SyncWithCloud());
        // The last device back is killed before it has saved or sent what it merged, and again after the store took
        // it without an answer.
        if (i == order.back()) {
          // The killed start had merged the cloud into its amounts. The next one has to do so
          // again without adding the device's play twice.
          KillAndRestart();
          ASSERT_TRUE(SyncWithCloud());
          Store().link.answersLost = true;
          SendNow();
          KillAndRestart();
          Store().link.answersLost = false;
          ASSERT_TRUE(SyncWithCloud());
        }
        SendNow();
      }

      Play sum{.coins = 500};
      int buys = 0;
      for (const Play& play : test.devices) {
        // Where both devices buy, 500 - 100 - 100 leaves 300 coins, with 2 crowns and 3 keys.
        sum.coins += play.coins - (play.buys ? 100 : 0);
        sum.keys += play.keys;
        sum.games += play.games;
        buys += play.buys ? 1 : 0;
      }
      // Two spends of 400 and 450 are each covered on their own device but not together: 500 - 850
      // is held at 0.
      const double coins = std::max(sum.coins, 0.0);
      float money = 0;
      for (const Play& play : test.devices) money += static_cast<float>(std::max(play.coins, 0.0));
      for (std::size_t i = 0; i < test.devices.size(); ++i) {
        SwitchToDevice(device(static_cast<int>(i)));
        ASSERT_TRUE(SyncWithCloud());
        EXPECT_EQ(Coins().Value(), coins);
        EXPECT_EQ(UserInventory::Find(kCrown)->Amount(), buys);
        EXPECT_EQ(UserInventory::FindChestKey(kChest)->Amount(), sum.keys);
        EXPECT_EQ(UserData::Stat(kGames), StatValue(sum.games));
        EXPECT_EQ(UserData::Stat(kMoney), StatValue(money));
        EXPECT_EQ(UserStore::Ins()->TotalBuy(), purchases + buys);
      }
      SendNow();
      const Json stored = Stored();
      EXPECT_EQ(stored["Currencies"]["11"], Json(coins));
      EXPECT_EQ(stored["Items"]["42"]["Amount"], Json(buys));
      EXPECT_EQ(stored["ChestKeys"]["51"]["Amount"], Json(sum.keys));
      EXPECT_EQ(stored["Stats"][std::to_string(kGames)], Json(static_cast<double>(sum.games)));
      EXPECT_EQ(stored["Stats"][std::to_string(kMoney)], Json(static_cast<double>(money)));
      EXPECT_EQ(stored["TotalPurchase"], Json(purchases + buys));
    } while (std::ranges::next_permutation(order).found);
  }
}

TEST_F(CloudCopy, AnItemsFloatStatKeepsItsFractionThroughTheMerge) {
  static constexpr int kShine = 45, kSize = 46;
  // Gives the crown one float stat and one of whole numbers. The definition has to be savable, and
  // the crown itself needs its own detail of it.
  editContent = [] {
    ItemAsset& items = ItemAsset::Require();
    ItemDefinition& hats = *items.FindDefinition(1);
    ItemDetail& crown = *items.Find(kCrown);
    for (const auto& [id, name, value] :
         {std::tuple{kShine, "Shine", StatValue(0.5f)}, {kSize, "Size", StatValue(2)}}) {
      auto& definition = *hats.stats.emplace_back(std::make_shared<StatDefinition>());
      definition.id = id;
      definition.name = name;
      definition.initValue = value;
      definition.savable = true;
      crown.stats.push_back(std::make_shared<StatDetail>(definition));
    }
  };
  Tick();
  SwitchToDevice("tablet");
  // Written before the tablet's first sync, so that its merge meets both values.
  Store().Update({"Users", "ann"}, {{"Items.42.Stats.45", 7}, {"Items.42.Stats.46", 9}});
  ASSERT_TRUE(SyncWithCloud());

  const auto crown = UserInventory::Find(kCrown);
  // The float keeps its own 0.5 and does not become the stored 7, while the whole number takes the
  // stored 9.
  EXPECT_EQ(crown->GetStat(kShine), StatValue(0.5f));
  EXPECT_EQ(crown->GetStat(kSize), StatValue(9));
}

TEST_F(CloudCopy, RecordsKeepTheirInstantInAnotherTimeZone) {
  Calendar::Simulate(Calendar::Now(), /*utcOffsetMinutes=*/120);
  Remote().AddRequest(Meaning::Value(), "Arena.Level", 1);
  // Replaces the level of 1 queued just before with a whole record whose level is 2. The time is
  // two in the morning at an offset of two hours, which is midnight in UTC.
  Remote().AddRequest(Meaning::Value(), "Arena",
                      RemoteArena{.Level = 2, .NextRefreshTime = Timestamp::FromLocal({2030, 5, 1, 2})});
  // Goes into the record queued above and must not replace it, which is why the level and the
  // experience later add up to 2 + 30 = 32.
  Remote().AddRequest(Meaning::Value(), "Arena", "Exp", 30);
  Remote().AddRequest(Meaning::Value(), "Shops", 7, RemoteShop{.Id = 7, .ShopItems = {{11, {.Quantity = 3}}}});
  RestartAndSync();

  EXPECT_EQ(Stored()["Arena"]["NextRefreshTime"], Json(DateTime(2030, 5, 1)));
  Calendar::Simulate(Calendar::Now(), /*utcOffsetMinutes=*/-60);
  // The same instant seen an hour behind UTC: midnight of 1 May is 23:00 on 30 April.
  EXPECT_EQ(Remote().Arena->NextRefreshTime.ToLocal(), DateTime(2030, 4, 30, 23));
  EXPECT_EQ(Remote().Arena->Level + Remote().Arena->Exp, 32);
  EXPECT_EQ((*Remote().Shops)[7].ShopItems[11].Quantity, 3);
  EXPECT_FALSE(Remote().QuestGroups);
}

TEST(MapConverters, ReadNumbersThroughTheirText) {
  const Json stored = Json::Map{{"1", 2}, {"4", 3.0}, {"01", "2.5"}};
  // "1" and "01" are the same key, and the later entry with 2.5 wins. The value may be a number or
  // the text of one.
  EXPECT_EQ(FirestoreUserData::ToString(IntDoubleMapConverter::FromFirestore(stored)), "[1,2.5][4,3]");
  EXPECT_EQ(StringIntMapConverter::FromFirestore(Json::Map{{"a", 3.0}}).ValueOr("a"), 3);
  // Each fails for whole numbers: the text "2.5" has a fraction, an empty value is no map, and 2
  // to the power of 40 does not fit an int.
  for (const Json& bad : {stored, Json(), Json(Json::Map{{"a", std::int64_t{1} << 40}})}) {
    EXPECT_THROW(StringIntMapConverter::FromFirestore(bad), DataError) << bad.Dump();
  }
}

/// A shop and a group of packages that never renew, each kept in the cloud, with nine of their one offer in stock.
class CloudCopyOfFixedOffers : public CloudCopy {
 protected:
  static constexpr int kShop = 501, kOffer = 1, kPackage = 82;

  CloudCopyOfFixedOffers() {
    editContent = [] {
      ShopAsset::Install(std::make_unique<ShopAsset>());
      Archive::Read(Json::Parse(R"({"groups": [{"id": 501, "sync": true}],
                                   "datas": [{"id": 1, "shopId": 501, "type": "Item", "contentId": 42,
                                              "contentValue": 1, "quantity": 9,
                                              "price": {"currencyId": 11, "value": 10}}]})"),
                    ShopAsset::Require());
      IAPPackageAsset::Install(std::make_unique<IAPPackageAsset>());
      Archive::Read(Json::Parse(R"({"groups": [{"id": 81, "sync": true}],
                                   "datas": [{"id": 82, "groupId": 81, "quantity": 9}]})"),
                    IAPPackageAsset::Require());
    };
  }
  void MirrorDocuments(SyncRemoteData& step) override {
    step.Mirror<UserCurrency, UserData, UserInventory, UserStore, UserShop>();
  }

  static void BuyBoth() {
    UserShop::Ins()->Find(kShop)->FindShopItem(kOffer)->AddQuantity(-1);
    // The shop item changes only in memory until the shop is saved, whereas the package's purchase
    // goes through one call.
    UserShop::Ins()->Save();
    UserStore::Ins()->UpdateBuyPackage(UserStore::Ins()->Find(kPackage));
  }
};

TEST_F(CloudCopyOfFixedOffers, WhatASecondDeviceBuysBeforeItFirstReadsTheCloudCountsInTheOnePeriodTheyHave) {
  BuyBoth();
  SendNow();
  ASSERT_EQ(Stored()["Shops"]["501"]["ShopItems"]["1"]["Quantity"], Json(8));

  // The tablet, made a minute later, plays a start without the cloud and buys there too.
  Calendar::Advance(60);
  SwitchToDevice("tablet");
  Store().link.offline = true;
  EXPECT_FALSE(SyncWithCloud());
  EXPECT_TRUE(TakeError("cannot be reached"));
  // The tablet's folder is new, so its own stock goes from 9 to 8 without knowing of the phone's
  // purchase.
  BuyBoth();
  KillAndRestart();
  Store().link.offline = false;
  ASSERT_TRUE(SyncWithCloud());
  SendNow();
  for (const char* device : {"tablet", "phone"}) {
    SCOPED_TRACE(device);
    // Two devices bought one each, so 9 - 1 - 1 = 7. Taking either device's 8 would forget a
    // purchase.
    EXPECT_EQ(UserShop::Ins()->Find(kShop)->FindShopItem(kOffer)->Quantity(), 7);
    EXPECT_EQ(UserStore::Ins()->Find(kPackage)->Quantity(), 7);
    EXPECT_EQ(UserStore::Ins()->Find(kPackage)->PurchaseCount(), 2);
    EXPECT_EQ(Stored()["Shops"]["501"]["ShopItems"]["1"]["Quantity"], Json(7));
    EXPECT_EQ(Stored()["Stores"]["81"]["Packages"]["82"]["Quantity"], Json(7));
    EXPECT_EQ(Stored()["Stores"]["81"]["Packages"]["82"]["PurchaseCount"], Json(2));
    // The first round checks the tablet that is already running. The switch comes at the end, so
    // that the second round looks at the phone.
    SwitchToDevice("phone");
    ASSERT_TRUE(SyncWithCloud());
  }
}

}  // namespace
}  // namespace kivra::remotedata
