/*
 * Runs the app with sample content and checks what must happen exactly once, or survive, across
 * changes of day, pauses, restarts and repeated boots. The first group of tests drives the booted
 * game: it moves the calendar or a stat, lets frames run, then compares what event listeners
 * collected. The second group starts the engine and connects only the progress watchers, with
 * callbacks that note what would be unlocked. In both, listeners must be connected before the
 * change under test, as they see only later events.
 */
#include "app/cheat_controls.h"
#include "app/core_handler.h"
#include "app/stat_watchers.h"
#include "core/boot/boot_loader.h"
#include "core/sound/soundy.h"
#include "definitions/catalogues/stat_progress_asset.h"
#include "definitions/game/action_definition.h"
#include "definitions/layers/layer_asset.h"
#include "engine/screens/messages.h"
#include "engine/storage/resources.h"
#include "engine/widgets/button.h"
#include "local/analytics/local_tracking.h"
#include "local/cloud/local_cloud_functions.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "support/game_test.h"
#include "ui/navigation_handler.h"

namespace {

using namespace kivra;

// Of the sample content
constexpr int kLevel = 11, kExperience = 12, kTrophies = 13, kPremium = 17;
constexpr int kTournament = 205, kToTheShop = 2301;

constexpr double kDay = 24 * 3600;

class CoreCycle : public GameTest {
 protected:
  CoreCycle() { options.assetOverlays.push_back(Resources::ProgramFolder() / "sample"); }

  // Connects early enough to hear the login of the boot itself, and again after a restart: the
  // first test relies on both.
  void OnInstalled() override {
    CoreEvents::OnLoginEvent->Connect(*app, [this](bool newDay) { logins += newDay ? "new " : "same "; });
  }

  // Empties the log as it reads it, so that each check sees only the logins since the last one.
  std::string TakeLogins() { return std::exchange(logins, {}); }

  // The calendar moves while the app is paused, so the app meets the new time on resuming. With 0
  // seconds this is a bare pause and resume.
  void StayAway(double seconds) {
    app->SetPaused(true);
    Calendar::Advance(seconds);
    app->SetPaused(false);
  }

  // One word and a space for each login, in order, such as "new same ".
  std::string logins;
};

TEST_F(CoreCycle, EachChangeOfDayGivesExactlyOneLogin) {
  EXPECT_EQ(TakeLogins(), "new ");
  StayAway(3600);
  Restart();
  EXPECT_EQ(TakeLogins(), "same ");

  // One step ends a tenth of a second into the next day. The login does not come within that step
  // but in the frames after it.
  app->Step(UserData::SecondsForNextDay() + 0.1);
  EXPECT_EQ(TakeLogins(), "");
  Seconds(3);
  EXPECT_EQ(TakeLogins(), "new ");

  // Three days away give one login, and the further second adds none. The login day therefore
  // counts days with a login: 1 at the first boot, 2 after midnight, 3 here.
  StayAway(3 * kDay);
  StayAway(1);
  Seconds(3);
  EXPECT_EQ(TakeLogins(), "new ");
  EXPECT_EQ(UserData::LoginDay(), 3);
}

TEST_F(CoreCycle, ALoginThatCannotReachTheServerIsTriedAgain) {
  game.profile = "Online";
  Restart();
  TakeLogins();
  const int day = UserData::LoginDay();
  Use<local::LocalCloudFunctions>().link.offline = true;
  StayAway(kDay);
  Seconds(3);
  // Taking these errors marks them as expected; the check that follows makes sure that the failure
  // did not surface as a task's error.
  EXPECT_TRUE(TakeError("syncdate-gets"));
  EXPECT_TRUE(TakeError("The login will be tried again"));
  EXPECT_FALSE(TakeError("in a task of"));
  EXPECT_EQ(TakeLogins(), "");

  Use<local::LocalCloudFunctions>().link.offline = false;
  Seconds(30);
  EXPECT_EQ(TakeLogins(), "new ");
  EXPECT_EQ(UserData::LoginDay(), day + 1);
}

TEST_F(CoreCycle, ResumingInEveryFrameOfTheBootNeitherLosesNorDoublesTheDay) {
  TakeLogins();
  Calendar::Advance(kDay);
  // Lets the restart return before the boot has ended, so that the loop below can pause and resume
  // during it.
  waitForBoot = false;
  Restart();
  CoreHandler::Ins();
  ASSERT_TRUE(RunUntil([&] {
    StayAway(0);
    return app::HasBooted();
  }));
  EXPECT_EQ(TakeLogins(), "new ");
  EXPECT_EQ(UserData::LoginDay(), 2);
}

TEST_F(CoreCycle, ACurrencyChangeIsOneActionEvenAfterASecondInit) {
  using Counted = std::vector<std::pair<ActionData, std::int64_t>>;
  Counted counted;
  CoreEvents::onCountAction->Connect(*app, [&](const ActionData& a, std::int64_t n) { counted.emplace_back(a, n); });
  // If this connected the currency listeners again, each change below would be counted twice.
  CoreHandler::Ins()->Init();

  const auto money = UserCurrency::Get("Money");
  money->AddValue(5e9);
  money->AddValue(-99.5);
  // The sign picks the action and the amount is a positive whole number: -99.5 counts as 99 used.
  // Five billion would not fit in 32 bits.
  EXPECT_EQ(counted, (Counted{{ActionDefinition::GainCurrencyAction(money->Id()), 5'000'000'000},
                              {ActionDefinition::UseCurrencyAction(money->Id()), 99}}));
}

TEST_F(CoreCycle, ASecondBootRunCountsEachActionAndClickOnce) {
  const Ref<BootLoader> loader = Scene::FindComponent<BootLoader>();
  bool ended = false;
  loader->endBootEvent.Connect(*app, [&] { ended = true; });
  loader->StartBoot();
  ASSERT_TRUE(RunUntil([&] { return ended; }));

  int actions = 0;
  CoreEvents::onCountAction->Connect(*app, [&](const ActionData&, std::int64_t) { ++actions; });
  UserCurrency::Get("Money")->AddValue(5);
  Button::AnyEvent().Raise({ButtonEvent::Kind::Click, "Shop", "Buy"});
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(Use<local::LocalAnalytics>().events.Count("btn_click"), 1);
}

TEST_F(CoreCycle, AtTimeScaleZeroCurrenciesGrowWhileNavigationWaits) {
  std::string events;
  GameEvents::Any().Connect(*app, [&](const std::string& name) { events += name + " "; });
  const double energy = UserCurrency::Get("Energy")->Value();

  Time::SetScale(0);
  NavigationHandler::Ins()->DoNavigate(kToTheShop);
  // A minute of real time at scale zero: energy gains 1, while navigation stops after its first
  // event until the scale is 1 again.
  app->Step(60);
  Seconds(2);
  EXPECT_EQ(UserCurrency::Get("Energy")->Value(), energy + 1);
  EXPECT_EQ(events, "GoToMain ");

  Time::SetScale(1);
  Seconds(0.4);
  EXPECT_EQ(events, "GoToMain GoToShop ");
}

TEST_F(CoreCycle, MusicThatWasSwitchedOffStaysSilentAfterARestart) {
  UserData::SetMusicOn(false);
  Restart();
  EXPECT_EQ(Soundy::GetVolume("music"), -80);
  EXPECT_EQ(Soundy::GetVolume("sfx"), 0);
}

TEST_F(CoreCycle, RaisingAStatOpensItsLayerFeaturesAndItems) {
  std::vector<std::size_t> batches;
  UserInventory::Ins()->onItemsUnlocked.Connect(*app, [&](const auto& items) { batches.push_back(items.size()); });
  UserData::SetStat(kLevel, 2);
  EXPECT_TRUE(UserData::Ins()->FindFeature(kTournament)->Locked());

  UserData::SetStat(kLevel, 8);
  // The repeated value must not announce the items again: one batch of two is expected.
  UserData::SetStat(kLevel, 8);
  EXPECT_FALSE(UserData::Ins()->FindFeature(kTournament)->Locked());
  EXPECT_EQ(batches, std::vector<std::size_t>{2});
  EXPECT_EQ(LayerHelper::GetActiveLayer(kLevel)->name, "Veteran");
}

TEST_F(CoreCycle, TheCurrencyCheatHidesItselfAndPaysWhenShown) {
  Node& node = Scene::Root().Build("Cheat", [](Node& cheat) {
    cheat.Add<Button>();
    cheat.Add<CheatCurrencyBtn>().currencyName = "Money";
  });
  EXPECT_FALSE(node.IsActiveSelf());
  node.SetActive(true).Get<Button>()->Click();
  // The kill comes straight after the click, so the payment must already be stored by then.
  KillAndRestart();
  EXPECT_EQ(UserCurrency::Get("Money")->Value(), 100000);
}

/// The watchers alone, with a record that only takes notes.
class ProgressTracks : public EngineTest {
 protected:
  ProgressTracks() { options.assetOverlays.push_back(Resources::ProgramFolder() / "sample"); }

  void SetUp() override {
    Start();
    ProgressRecord record;
    record.UnlockProgress = [this](int, const auto& step) { lastStep = step->name; };
    // Answers true at the first call only, as for a purchase that is new.
    record.UnlockPremium = [this](int) { return !std::exchange(premium, true); };
    record.UnlockProgresses = [this](int, const auto& steps, bool) { premiumSteps += steps.size(); };
    WatchProgressTracks(*app, record);
  }

  // Answers the asset's own entry, not a copy, so tests can change the rules that the watchers
  // follow.
  static StatProgressGroupDetail& LevelTrack() { return *StatProgressAsset::Ins()->FindGroup(kLevel); }

  /// The level and the experience that are left.
  static std::pair<int, int> SetExperience(int experience) {
    UserData::SetStat(kExperience, experience);
    return {UserData::Stat(kLevel).AsInt(), UserData::Stat(kExperience).AsInt()};
  }

  std::string lastStep;
  bool premium = false;
  std::size_t premiumSteps = 0;
};

TEST_F(ProgressTracks, AnAccumulatingLevelFollowsTheTotalAndFallsOnlyWhereItMay) {
  EXPECT_EQ(SetExperience(460), std::pair(4, 460));
  EXPECT_EQ(lastStep, "Level 4");
  // Level 4 may not fall yet, so the experience is raised from 120 back to 450. Once the step is
  // downgradable, 120 brings the level down to 2.
  EXPECT_EQ(SetExperience(120), std::pair(4, 450));
  LevelTrack().FindByStatValue(4)->downgradable = true;
  EXPECT_EQ(SetExperience(120), std::pair(2, 120));

  UserData::SetStat(kLevel, 99);
  EXPECT_EQ(SetExperience(130), std::pair(99, 130));
}

TEST_F(ProgressTracks, ASpendingLevelNeedsMoreThanItsPriceAndCarriesTheRest) {
  LevelTrack().accumulatable = false;
  EXPECT_EQ(SetExperience(100), std::pair(1, 100));
  // Exactly 100 buys nothing, but 400 pays for two levels, 350 in all, and leaves 50.
  EXPECT_EQ(SetExperience(400), std::pair(3, 50));
}

TEST_F(ProgressTracks, PremiumOpensTheStepsReachedSoFarOnce) {
  UserData::SetStat(kTrophies, 60);
  EXPECT_EQ(lastStep, "60 Trophies");
  // A premium stat of 2 opens nothing. Setting it to 1 twice still hands over the three steps
  // once.
  UserData::SetStat(kPremium, 2);
  EXPECT_FALSE(premium);
  UserData::SetStat(kPremium, 1);
  UserData::SetStat(kPremium, 1);
  EXPECT_EQ(premiumSteps, 3u);
}

}  // namespace
