/*
 * Plays complete games through the same buttons a player would tap, or by auto-play, and checks
 * the balls, money, events and saved profile that result. Further tests abandon a game at many
 * different moments and require a clean welcome screen and an unaffected next game. The simulated
 * player's settings and the count of opened popups carry across games within one test, so a test
 * that compares counts for a second game clears them first. The last test checks that the question
 * sets are refilled between games.
 */
#include <functional>
#include <set>

#include "engine/screens/popup.h"
#include "game/rounds/questions/question_loader.h"
#include "game/rounds/results/round_result.h"
#include "game/rounds/rounds_test.h"
#include "game/rounds/tutorial/round_one_pages.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/game_event.h"
#include "game/shell/menu/welcome_view.h"
#include "local/analytics/local_tracking.h"
#include "local/attribution/local_attribution.h"
#include "local/offerwall/local_offer_server.h"

namespace {

using WholeGame = RoundsTest;

TEST_F(WholeGame, AFreshProfilePlaysByTapsAndKeepsItsWinnings) {
  Seat(Mode::iq85);
  // Every answer is to be right, which makes the course of the game predictable enough for the
  // exact popup counts below.
  player->knowsAnswer = 1;
  int resultBoards = 0;
  GameEvent::onHideResult->Connect(*player, [&] { ++resultBoards; });

  PlayToTheEnd();
  EXPECT_TRUE(TakeError(Round13::kStartLine));
  const int total = Manager().FinalTotal();
  ASSERT_GT(total, 0);
  // The whole map is compared, so a popup of any other kind fails the test just as a wrong count
  // does.
  EXPECT_EQ(opened, (std::map<std::string, int>{
                        {"TutorialDialog", 3}, {"AddMoneyDialog", 19}, {"WinDialog", 1}, {"RatingDialog", 1}}));
  EXPECT_EQ(resultBoards, 3);
  for (const char* event :
       {"FIRSTROUND_QUESTION_3", "SECONDROUND_GREENDROP_1", "SECONDROUND_QUESTION_3", "SECONDROUND_REDDROP_1",
        "THIRDROUND_GREENDROP_4", "THIRDROUND_QUESTION_3", "THIRDROUND_REDDROP_4"}) {
    EXPECT_EQ(Use<local::LocalAnalytics>().events.Count(event), 1) << event;
  }

  // After the restart the values must come from what was saved, not from the objects of the
  // finished game.
  Restart();
  EXPECT_EQ(UserProperty::Money(), static_cast<float>(total));
  EXPECT_EQ(UserProperty::PlayCount(), 1);
  EXPECT_TRUE(PlayerSaveData::Ins()->isRated);
}

TEST_F(WholeGame, AFinishedGameTellsTheOfferWallItsLevel) {
  // The link has to be in the options before the restart, because it is the relaunched app that
  // should receive it.
  options.launchLink = local::LocalOfferServer::LinkWith(Use<local::LocalOfferServer>().IssueToken("offer-user"));
  Restart();
  Seat(Mode::iq85);
  player->knowsAnswer = 1;
  PlayToTheEnd();
  EXPECT_TRUE(TakeError(Round13::kStartLine));
  const auto& attribution = Use<local::LocalAttribution>().events;
  // The event may arrive some time after the game has ended, so it is awaited before its contents
  // are read.
  ASSERT_TRUE(RunUntil([&] { return attribution.Count("af_level_achieved") > 0; }));
  EXPECT_EQ(attribution.Last("af_level_achieved")["af_level"].AsString(), "1");
}

class AutoPlay : public RoundsTest, public testing::WithParamInterface<std::tuple<GameDefine::Mode, int>> {};

TEST_P(AutoPlay, FinishesWithEveryBallScoredOnceInAnOpenSlot) {
  const auto [mode, speed] = GetParam();
  // Gives each combination its own repeatable seed: a mode with value 1 gets 3 at speed 1 and 4 at
  // speed 2, and the next mode goes on with 5 and 6.
  Random::Seed(static_cast<int>(mode) * 2 + speed);
  PlayerSaveData::Edit().gameSpeedSeting = speed;
  Manager().isAutoPlay = true;
  StartGame(mode);
  // Checked at the moment each ball lands, since the locks may differ by the end of the game.
  GameEvent::ballReachBottom->Connect(
      *player, [](int slot, Ref<Node>) { EXPECT_FALSE(Shows(Manager().listLockCell[slot]->node)); });

  // Auto-play still stops at popups, at the result board and wherever time stands still. Only
  // there does the simulated player step in.
  const auto needsTap = [] { return Popups::AnyVisible() || Shows(Manager().roundResult->node) || Time::Scale() == 0; };
  while (Manager().IsIngame()) {
    WaitUntil(needsTap);
    // The game can end with this very tap, so the end of the game also has to stop the playing.
    PlayUntil([&] { return !needsTap() || !Manager().IsIngame(); });
  }
  // A ball scored twice or lost on the way would make these two counts differ.
  EXPECT_EQ(Manager().Balls().scored, Manager().Balls().dropped);
  EXPECT_EQ(Manager().Balls().rescued, 0);
  EXPECT_EQ(UserProperty::Money(), static_cast<float>(Manager().FinalTotal()));
  // The number of first-round questions grows with the mode's value: value 0 ends at
  // FIRSTROUND_QUESTION_3, value 1 at FIRSTROUND_QUESTION_4.
  const std::string lastQuestion = Format("FIRSTROUND_QUESTION_{}", 3 + static_cast<int>(mode));
  EXPECT_EQ(Use<local::LocalAnalytics>().events.Count(lastQuestion), 1);
}

INSTANTIATE_TEST_SUITE_P(ModesAndSpeeds, AutoPlay,
                         testing::Combine(testing::Values(GameDefine::Mode::iq85, GameDefine::Mode::iq115,
                                                          GameDefine::Mode::iqVIP),
                                          testing::Values(1, 2)));

class PlayAgain : public RoundsTest {
 protected:
  // Call this right after a game was abandoned. It plays on until the welcome button can be
  // tapped, then waits 8 seconds more, so that anything the old game had still scheduled gets the
  // chance to show up, and only then checks popups, money, advertisements, time scale and music.
  void ExpectACleanWelcome() {
    Wait(1);
    PlayUntil([&] { return !!driver.FindButton("Playiq85"); });
    Wait(8);
    EXPECT_TRUE(driver.FindButton("Playiq85"));
    EXPECT_FALSE(Manager().IsIngame() || Popups::AnyVisible() || Shows(Manager().studio) ||
                 Shows(Manager().roundResult->node));
    EXPECT_EQ(Manager().Total(), 0);
    EXPECT_EQ(UserProperty::Money(), 0);
    EXPECT_EQ(UIAdsManager::Ins()->CheckActiveAds(), UIAdsManager::kNoSlot);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Music(), "BG Music");
  }
};

/// Some of these screens can only be left so when the settings were open before they came.
class PlayAgainAt : public PlayAgain,
                    public testing::WithParamInterface<std::pair<GameDefine::GamePhase, std::string>> {};

TEST_P(PlayAgainAt, LeavesNothingBehindAndTheNextGameBeginsAfresh) {
  StartAt(GetParam().first);
  PlayUntilScreen(GetParam().second);
  // Raising the event directly leaves the game from any screen, whether or not a button for it can
  // be reached there.
  GameEvent::onContinueGame->Raise();
  ExpectACleanWelcome();

  PlayUntilScreen("round1-white-falling");
  // Three balls are the first drop of the new game alone. Any count left over from the abandoned
  // game would make it larger.
  EXPECT_EQ(Manager().Balls().dropped, 3);
  EXPECT_EQ(Manager().Total(), 0);
  PlayUntilScreen("money");
  EXPECT_EQ(Manager().Balls().scored, 3);
}

using enum GameDefine::GamePhase;
// Each pair holds the phase to start in and the screen at which the game is abandoned.
const std::pair<GameDefine::GamePhase, std::string> kMoments[] = {{FIRSTROUND_QUESTION, "question"},
                                                                  {FIRSTROUND_QUESTION, "money"},
                                                                  {FIRSTROUND_QUESTION, "balance"},
                                                                  {FIRSTROUND_QUESTION, "result"},
                                                                  {FIRSTROUND_QUESTION, "round2-transition"},
                                                                  {SECONDROUND, "announced"},
                                                                  {SECONDROUND, "holes"},
                                                                  {THIRDROUND, "landed"},
                                                                  {THIRDROUND_QUESTION, "one-ball"}};
INSTANTIATE_TEST_SUITE_P(Moments, PlayAgainAt, testing::ValuesIn(kMoments));

TEST_F(PlayAgain, InTheMiddleOfADropAndThenTheNextGameCompletes) {
  StartAt(Phase::THIRDROUND_QUESTION);
  PlayUntilScreen("falling");
  GameEvent::onContinueGame->Raise();
  ExpectACleanWelcome();

  // Forgets the popups of the abandoned game, so that the 19 below are those of the second game
  // alone, as many as in an undisturbed one.
  opened.clear();
  player->knowsAnswer = 1;
  PlayToTheEnd();
  EXPECT_EQ(opened["AddMoneyDialog"], 19);
  EXPECT_EQ(Manager().Balls().scored, Manager().Balls().dropped);
}

TEST_F(PlayAgain, ThroughTheSettingsWhileTheBallsLandBehindThem) {
  StartGame();
  PlayUntilScreen("falling");
  driver.TapButton("GameSettings");
  // Long enough for the balls to land, yet the money dialog must not open while the settings are
  // in front.
  Wait(20);
  EXPECT_EQ(opened["AddMoneyDialog"], 0);

  driver.TapButton("PlayAgain");
  Wait(1);
  driver.TapButton("Yes");
  ExpectACleanWelcome();
}

TEST_F(PlayAgain, ClosesATutorialWithoutCountingItAsSeen) {
  Seat(Mode::iq85);
  PlayUntilScreen("tutorial");
  GameEvent::onContinueGame->Raise();
  ExpectACleanWelcome();
  // The step stays 0, because only finishing or skipping a tutorial counts.
  EXPECT_EQ(PlayerSaveData::Ins()->tutorialStep, 0);
}

using QuestionsAcrossGames = RoundsTest;

// A finished game puts back every question it asked: the next game may ask any of them, and none twice.
TEST_F(QuestionsAcrossGames, EveryFinishedGamePutsTheAskedQuestionsBack) {
  StartGame(Mode::iq85);
  QuestionLoader& loader = *Manager().questionLoader;
  // `ask` draws one question and returns a text that identifies it. `entries` must equal the
  // number of questions in the set, or the check for distinct texts below loses its meaning.
  const struct {
    std::string name;
    std::function<std::string()> ask;
    size_t entries;
  } sets[] = {{"difficulty 7", [&] { return loader.GetARandomQuesion(7, 2, Mode::iq85).at(0); }, 30},
              {"logos", [&] { return loader.GetImageQuestion(GameDefine::QuizCategory::Logo, 2).texts.at(1); }, 12}};
  for (const auto& set : sets) {
    // Half the set asked, so that a set that is not put back would soon ask one again.
    for (size_t i = 0; i < set.entries / 2; ++i) set.ask();
    for (int game = 0; game < 4; ++game) {
      GameEvent::onContinueGame->Raise();
      Wait(1);
      std::set<std::string> asked;
      for (size_t i = 0; i < set.entries; ++i) asked.insert(set.ask());
      // As many draws as the set has entries must all differ: 12 logo draws have to give 12 texts.
      // One question left out of the refill would force a repeat.
      EXPECT_EQ(asked.size(), set.entries) << set.name << " after game " << game;
      for (size_t i = 0; i < set.entries / 2; ++i) set.ask();
    }
  }
}

}  // namespace
