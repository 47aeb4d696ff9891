/*
 * Plays the online-reward ladder in a whole running app: simulated frames make the play time,
 * ClaimReward or a tap takes a rung, and restarts, kills, new days and a cloud document show what
 * survives. Most cases go through Play, which runs the frames, brings the reward document up to
 * date and then notifies the screens. The ladder comes from generated JSON, and a case that
 * changes an asset restarts before it plays on. The cloud fixture adds a signed-in profile to the
 * same helpers; there the other device is either a second data folder or a write timed to meet
 * this device's own.
 */
#include "app/core_handler.h"
#include "features/onlinereward/scene/online_reward_templates.h"
#include "features/onlinereward/user_online_reward.h"
#include "local/auth/local_auth.h"
#include "local/cloud/local_document_store.h"
#include "playerdata/remotedata/remotable_user_data.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "sdk/cloud/document_values.h"
#include "support/same_moment.h"
#include "support/sample_screen_test.h"

namespace kivra {
namespace {

constexpr int kCoin = 103, kLevel = 11;
constexpr double kMinute = 60, kDay = 24 * 60 * kMinute;

/// Rungs of 5, 10 and 20 minutes; each pays as many coins as it takes minutes, or a hundred times that in a layer.
std::string Ladder(bool layered) {
  // The flag must print as true or false for the text to be valid JSON. The group id has to match
  // the id of the group in Layers, or the layer would not belong to this ladder.
  std::string text = Format(R"({{"layerEnabled": {0}, "layerGroupId": 11, "onlineRewards": [)", layered);
  for (const int minutes : {5, 10, 20}) {
    // The 10-minute rung gets id 10 and a reward of id 100 that pays 10 coins. Since min equals
    // max, the draw has one outcome and tests can compare balances exactly. The comma goes before
    // a rung, not after it, because JSON allows no trailing one.
    text += Format(R"({0}{{"id": {1}, "minutes": {1}, "rewards": [{{"id": {2},
      "currencies": [{{"contentId": 103, "amount": {{"min": {1}, "max": {1}}}}}]}}]}})",
                   minutes == 5 ? "" : ",", minutes, minutes * 10);
  }
  return text + "]}";
}

std::string Layers() {
  std::string overrides;
  for (const int minutes : {5, 10, 20}) {
    // Here onlineRewardId names the rung of Ladder whose rewards are replaced. For rung 5 the
    // reward has id 500 and pays 500 coins, so neither its id nor its amount can be mistaken for
    // the plain ladder's 50 and 5.
    overrides += Format(R"({0}{{"onlineRewardId": {1}, "rewards": [{{"id": {2},
      "currencies": [{{"contentId": 103, "amount": {{"min": {2}, "max": {2}}}}}]}}]}})",
                        minutes == 5 ? "" : ",", minutes, minutes * 100);
  }
  // The layer hangs on stat 11, which is kLevel, and asks for a value of 5.
  return R"({"groups": [{"id": 11, "name": "Level", "statId": 11, "overrideOnlineReward": true}],
    "datas": [{"id": 2402, "name": "Regular", "groupId": 11, "requireValue": 5, "onlineRewards": [)" +
         overrides + "]}]}";
}

UserOnlineReward& Document() { return *UserOnlineReward::Ins(); }
double Coins() { return UserCurrency::Get(kCoin)->Value(); }
// One flag for each rung in ladder order: {true, false, false} means that the 5-minute rung alone
// is taken.
std::vector<bool> Claims() { return ListExt::Map(Document().Rewards(), &OnlineReward::claimed); }

class OnlineRewards : public SampleScreenTest {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the asset is already written by
  // then.
  OnlineRewards() { WriteAsset("GameAssets/OnlineRewardAsset.json", Ladder(false)); }

  /// In frames of a tenth of a second, the longest that every clock counts in full, and a millisecond over, so that
  /// the rounding of the sums never leaves a rung a hair short.
  void Run(double seconds) {
    // The last step is cut to what remains, so the run does not overshoot by most of a frame. The
    // loop ends only because Step moves Time::Real forward.
    const double end = Time::Real() + seconds + 1e-3;
    while (Time::Real() < end) app->Step(std::min(end - Time::Real(), Time::kLongestFrame));
  }
  /// Of play: time passes and the screens hear of it.
  void Play(double seconds) {
    // The duration has to be brought up to date before Notify, or the listeners would draw the old
    // one.
    Run(seconds);
    Document().UpdateOnlineDuration();
    Document().Notify();
  }
  /// The way a window reports it: the first frame back carries the time away.
  void GoToTheBackground(double seconds) {
    // The absence is one single step, far longer than kLongestFrame, after the pause has already
    // been lifted. Ten minutes away therefore arrive as a frame of 600 seconds, which must not
    // count as play.
    app->SetPaused(true);
    app->SetPaused(false);
    app->Step(seconds);
  }

  /// A kill after play costs at most the time since the last autosave. Each case starts on a fresh install.
  void PlayAndKill() {
    struct Case {
      std::string_view story;
      std::function<void()> play;
      double played;
      // Seconds of play that the kill may cost. It is 0 where the game is paused just before the
      // kill, since going to the background has to save.
      double mayLose;
    };
    const Case cases[] = {
        {"play", [this] { Run(240); }, 240, 20},
        {"play, then the background",
         [this] {
           Run(240);
           app->SetPaused(true);
         },
         240, 0},
        {"play, the background and play again",
         [this] {
           Run(240);
           GoToTheBackground(kMinute);
           Run(30);
         },
         270, 20},
    };
    const std::filesystem::path folder = options.dataFolder;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].story);
      // Built from the folder saved before the loop. Building on options.dataFolder itself would
      // nest each case inside the one before.
      options.dataFolder = folder / std::to_string(i);
      Restart();
      // Takes in the time that the start itself used, so that the difference below measures the
      // case's own play.
      Document().UpdateOnlineDuration();
      const double before = Document().OnlineDuration();
      cases[i].play();
      KillAndRestart();
      // The cloud keeps whole seconds.
      const double kept = Document().OnlineDuration() - before;
      // The extra second on both sides allows for the rounding. Plain play of 240 seconds that may
      // lose 20 must keep between 219 and 241; with the pause before the kill it must keep between
      // 239 and 241.
      EXPECT_LE(kept, cases[i].played + 1);
      EXPECT_GE(kept, cases[i].played - cases[i].mayLose - 1);
    }
  }

  // The calendar moves first, so that the login already happens on the new day.
  void PassDays(int days) {
    Calendar::Advance(days * kDay);
    CoreHandler::Ins()->DoLogin();
    Frames(5);
  }
};

TEST_F(OnlineRewards, EachRungCountsFromTheClaimBeforeIt) {
  ASSERT_EQ(Document().Rewards().size(), 3u);
  const double coins = Coins();
  Play(4 * kMinute);
  Document().ClaimReward();
  EXPECT_EQ(Claims(), (std::vector{false, false, false})) << "too early";

  // That makes 4 + 3 = 7 minutes, enough for the 5-minute rung.
  Play(3 * kMinute);
  Document().ClaimReward();
  EXPECT_EQ(Claims(), (std::vector{true, false, false}));
  EXPECT_EQ(Document().OnlineDuration(), 0) << "the two surplus minutes are dropped";

  Play(9 * kMinute);
  Document().ClaimReward();
  EXPECT_EQ(Claims(), (std::vector{true, false, false})) << "10 minutes since the first claim, not in all";
  Play(kMinute);
  // The first call takes the 10-minute rung and starts the count again, so the second stands at
  // zero against the 20-minute rung and must pay nothing. The coins so far are 5 + 10 = 15.
  Document().ClaimReward();
  Document().ClaimReward();
  EXPECT_EQ(Claims(), (std::vector{true, true, false}));
  EXPECT_EQ(Coins(), coins + 15);

  Restart();
  EXPECT_EQ(Claims(), (std::vector{true, true, false}));
  Play(20 * kMinute);
  // The last rung brings the sum to 15 + 20 = 35; the repeated call finds no rung left.
  Document().ClaimReward();
  Document().ClaimReward();
  EXPECT_EQ(Coins(), coins + 35) << "nothing pays twice";
}

TEST_F(OnlineRewards, GatheredTimeOutlivesAQuitAndTheDayRebuildsTheLadder) {
  Run(kMinute);
  // The update right after the logout must find nothing more to add: the duration stays near 60
  // seconds, not 120.
  Document().Logout();
  Document().UpdateOnlineDuration();
  EXPECT_NEAR(Document().OnlineDuration(), kMinute, 1) << "counted once";
  Run(kMinute);
  // One minute before the absence and one after it join the first, giving 3 minutes instead of 13.
  GoToTheBackground(10 * kMinute);
  Play(kMinute);
  EXPECT_NEAR(Document().OnlineDuration(), 3 * kMinute, 1) << "time in the background does not count";
  Restart();
  EXPECT_NEAR(Document().OnlineDuration(), 3 * kMinute, 1);

  // 3 + 2 minutes reach the first rung, so there is a claim that the early new-day call below
  // could wrongly wipe.
  Play(2 * kMinute);
  Document().ClaimReward();
  const DateTime deadline = Document().RefreshTime().LocalTime();
  EXPECT_EQ(deadline, Calendar::Today().AddDays(1));
  Document().UpdateNewDayLogin();
  EXPECT_EQ(Claims(), (std::vector{true, false, false})) << "the deadline is still ahead";

  // Now the deadline has passed, and the login alone must clear the claims, the time and the
  // first-press flag, and set the next deadline.
  PassDays(1);
  EXPECT_EQ(Claims(), (std::vector{false, false, false}));
  EXPECT_EQ(Document().OnlineDuration(), 0);
  EXPECT_TRUE(Document().FirstTimeReceive());
  EXPECT_EQ(Document().RefreshTime().LocalTime(), Calendar::Today().AddDays(1));
}

TEST_F(OnlineRewards, AKillCostsAtMostTheTimeSinceTheLastSave) { PlayAndKill(); }

TEST_F(OnlineRewards, SettingTheDevicesClockNeitherAddsNorTakesPlayTime) {
  struct Case {
    std::string_view story;
    std::vector<double> moves;  // of the device's clock, one after each half minute of play
  };
  const Case cases[] = {
      {"a week forward", {7 * kDay}},
      {"a day back, then a day forward", {-kDay, kDay}},
      {"a minute back", {-kMinute}},
      {"an hour forward, then back", {60 * kMinute, -60 * kMinute}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    // The cases share one running app, so each measures from its own starting value.
    Document().UpdateOnlineDuration();
    const double before = Document().OnlineDuration();
    Play(30);
    for (const double move : c.moves) {
      Calendar::Advance(move);
      Play(30);
    }
    // Thirty seconds come before the first move and thirty after each one: 60 in all for one move,
    // 90 for two. A count taken from the calendar would be off by the size of the move.
    EXPECT_NEAR(Document().OnlineDuration() - before, 30.0 * static_cast<double>(c.moves.size() + 1), 0.2);
  }
}

TEST_F(OnlineRewards, ALayerDrawsTheRewardsAndIsFoundAgainAfterALoad) {
  WriteAsset("GameAssets/OnlineRewardAsset.json", Ladder(true));
  WriteAsset("GameAssets/LayerAsset.json", Layers());
  // Exactly the requireValue of the layer, so the boundary itself must qualify.
  UserData::SetStat(kLevel, 5);
  Restart();
  // The new day draws the ladder again, now with the layer in force. The restart after it makes
  // the game find the drawn rewards again from what it saved.
  PassDays(1);
  Restart();
  const double coins = Coins();
  Play(5 * kMinute);
  Document().ClaimReward();
  // The plain ladder would have paid 5 for the same rung.
  EXPECT_EQ(Coins(), coins + 500);
}

TEST_F(OnlineRewards, TheFirstReadyPressOfTheDayOpensTheLadderAndTheNextClaims) {
  Node& screen = *kit::AddOnlineRewardScreen(*canvas, {0, -200}).node;
  // Hidden at first, so that the screen being active after a tap proves that the tap opened it.
  screen.SetActive(false);
  const Ref<UIOnlineRewardButton> button = kit::AddOnlineRewardButton(*canvas, {0, 700}, screen);
  Frames(2);
  driver.TapButton("OnlineReward");
  EXPECT_TRUE(screen.IsActiveSelf()) << "a press before the time opens the ladder";
  screen.SetActive(false);

  Play(5 * kMinute);
  Frames(2);
  driver.TapButton("OnlineReward");
  EXPECT_TRUE(screen.IsActiveSelf());
  // This press uses up the day's first-time flag without claiming. The next one therefore claims
  // directly and leaves the screen closed.
  EXPECT_FALSE(Document().FirstTimeReceive());
  EXPECT_EQ(Claims(), (std::vector{false, false, false}));
  screen.SetActive(false);
  driver.TapButton("OnlineReward");
  EXPECT_EQ(Claims(), (std::vector{true, false, false}));
  EXPECT_FALSE(screen.IsActiveSelf());

  Play(10 * kMinute);
  Document().ClaimReward();
  Play(20 * kMinute);
  Frames(2);
  driver.TapButton("OnlineReward");
  EXPECT_FALSE(button->node->IsActiveSelf()) << "the day's last reward is taken";
}

TEST_F(OnlineRewards, TheLadderShowsTheCurrentRungAndClaimsIt) {
  const Ref<UIOnlineRewardController> screen = kit::AddOnlineRewardScreen(*canvas, {});
  Play(2 * kMinute);
  Frames(2);
  const auto rows = canvas->GetAllInChildren<UIOnlineReward>();
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& row : rows) {
    EXPECT_EQ(row->highlightNode->IsActiveSelf(), row == rows.front());
    // All rows show the countdown of the current rung, 5 - 2 = 3 minutes, even those that need 10
    // or 20.
    EXPECT_NEAR(row->countDownTime->Seconds(), 3 * kMinute, 1);
  }
  EXPECT_FALSE(rows.front()->button->interactable);

  Play(3 * kMinute);
  Frames(2);
  EXPECT_TRUE(rows.front()->button->interactable);
  driver.Tap(rows.front()->node);
  EXPECT_EQ(Claims(), (std::vector{true, false, false}));
  EXPECT_TRUE(rows.front()->receivedNode->IsActiveSelf());
  EXPECT_TRUE(rows[1]->highlightNode->IsActiveSelf());
}

/// With cloud storage.
class OnlineRewardsInTheCloud : public OnlineRewards {
 protected:
  OnlineRewardsInTheCloud() {
    // The path is formed from the first data folder, so it stays the same when Reinstall changes
    // options.dataFolder, and the fresh install meets the old cloud.
    game.cloudFolder = options.dataFolder / "shared-cloud";
    PatchAsset("Profiles", R"({"profiles": [{"id": 1, "name": "Cloud", "authenticateUser": true,
                                             "storeRemoteData": true}]})");
  }

  void OnInstalled() override { Use<local::LocalAuth>().SignInAs("ann"); }
  void Reinstall() {
    // Gives pending writes time to reach the cloud, since the kill and the empty folder leave
    // nothing else to restore from.
    Seconds(1);
    options.dataFolder /= "fresh";
    KillAndRestart();
  }
};

TEST_F(OnlineRewardsInTheCloud, AFreshInstallRestoresTheSlotsClaimsAndTime) {
  Play(5 * kMinute);
  Document().ClaimReward();
  const std::vector<int> drawn = ListExt::Map(Document().Rewards(), &OnlineReward::rewardId);
  // The fraction tells cutting from rounding: the cloud must hold 123, not 124.
  Play(123.9);
  Restart();
  EXPECT_EQ(Document().RemoteData()->OnlineReward->DurationTime, 123) << "the quit pushes whole seconds";

  Reinstall();
  EXPECT_EQ(Claims(), (std::vector{true, false, false}));
  EXPECT_EQ(ListExt::Map(Document().Rewards(), &OnlineReward::rewardId), drawn);
  EXPECT_NEAR(Document().OnlineDuration(), 123, 2);
  const double coins = Coins();
  // 123 + 480 = 603 seconds just pass the 600 of the second rung; without the restored time the
  // claim would come too early.
  Play(8 * kMinute);
  Document().ClaimReward();
  EXPECT_EQ(Coins(), coins + 10) << "the restored two minutes count";
}

TEST_F(OnlineRewardsInTheCloud, AKillCostsAtMostTheTimeSinceTheLastSave) { PlayAndKill(); }

TEST_F(OnlineRewardsInTheCloud, TwoClaimsOfOneRungAtTheSameMomentPayOnceAndThisDeviceSawItsRewardAtOnce) {
  Play(5 * kMinute);
  Seconds(1);
  const double coins = Coins();
  // For the first rung, whose id is 5, this is "Datas.5.ClaimedBy".
  const std::string claimant = Format("Datas.{0}.ClaimedBy", Document().Rewards().front()->id);
  // The tablet's claim of the same rung lands just before this device's.
  local::LocalDocumentStore& store = Use<local::LocalDocumentStore>();
  AtTheSameMoment tablet(
      store, {"Users", UserData::UserId()},
      [](const AtTheSameMoment::Fields& fields) { return fields.contains("OnlineReward"); },
      [&](AtTheSameMoment::Fields& fields) { sdk::SetField(fields["OnlineReward"], claimant, "tablet"); });
  Document().ClaimReward();
  // Read before any further frame runs, so it shows what the player sees at once, ahead of the
  // cloud's answer.
  const double paid = Coins() - coins;
  ASSERT_GT(paid, 0) << "paid at once";
  Seconds(2);
  ASSERT_TRUE(tablet.Wrote());
  EXPECT_EQ(Coins(), coins) << "what this device paid is taken back";
  const Json stored = store.Read({"Users", UserData::UserId()});
  // The cloud holds exactly one payment, and this device shows it after the restart below.
  EXPECT_EQ(sdk::FieldAt(stored, "Currencies.103").AsDouble(), coins + paid);
  EXPECT_EQ(sdk::FieldAt(stored["OnlineReward"], claimant), Json("tablet"));
  Restart();
  EXPECT_EQ(Coins(), coins + paid);
  EXPECT_EQ(Claims(), (std::vector{true, false, false}));
}

TEST_F(OnlineRewardsInTheCloud, AnotherDevicesNewDayStandsAndTheTimePlayedInItIsAdded) {
  const auto stored = [&] {
    // Lets a pending write land before the document is read.
    Seconds(1);
    return Use<local::LocalDocumentStore>().Read({"Users", UserData::UserId()})["OnlineReward"]["DurationTime"];
  };
  Play(5 * kMinute);
  Restart();
  EXPECT_NEAR(stored().AsDouble(), 5 * kMinute, 5);

  // The tablet's new day lands first, with 20 seconds played in it.
  AtTheSameMoment tablet(
      Use<local::LocalDocumentStore>(), {"Users", UserData::UserId()},
      [](const AtTheSameMoment::Fields& fields) { return fields.contains("OnlineReward"); },
      [](AtTheSameMoment::Fields& fields) { sdk::SetField(fields["OnlineReward"], "DurationTime", 20); });
  PassDays(1);
  // This device's own new day must not set the tablet's 20 seconds back to zero. The 50 played
  // next are added to them, which gives the 70 below.
  EXPECT_EQ(stored(), Json(20));
  EXPECT_TRUE(tablet.Wrote());
  Play(50);
  Restart();
  EXPECT_NEAR(stored().AsDouble(), 70, 5);
  EXPECT_NEAR(Document().OnlineDuration(), 70, 5);
}

TEST_F(OnlineRewardsInTheCloud, TheTimeThatTwoDevicesPlayOfflineAddsUp) {
  const std::filesystem::path phone = options.dataFolder, tablet = phone / "tablet";
  const auto playOffline = [&](double seconds) {
    GoOffline();
    Play(seconds);
  };
  Seconds(1);
  const double before = Document().OnlineDuration();
  playOffline(2 * kMinute);
  StartOn(tablet);
  // The phone's two minutes were played offline, so the tablet cannot know of them yet.
  EXPECT_NEAR(Document().OnlineDuration(), before, 5);
  playOffline(3 * kMinute);
  // The phone comes back with its two minutes, then the tablet with its three, and the phone
  // starts once more to see the sum of both.
  StartOn(phone);
  StartOn(tablet);
  StartOn(phone);
  // Each start and quit counts a few seconds more.
  EXPECT_NEAR(Document().OnlineDuration(), before + 5 * kMinute, 15);
}

}  // namespace
}  // namespace kivra
