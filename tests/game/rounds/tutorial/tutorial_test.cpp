/*
 * Walks the tutorial dialog through its three rounds and checks what it shows against the rule
 * tables, the spoken lines and the saved tutorial step. Opening a lesson first sets the saved step
 * to that round, so that progress and dialog agree, and then lets the dialog settle. Receipts are
 * checked drop by drop on the scoring page, whose balls must never change the total of the real
 * game.
 */
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"
#include "game/rounds/tutorial/ingame_tutorial_manger.h"
#include "game/rounds/tutorial/round_one_pages.h"
#include "game/rounds/tutorial/scoring_page.h"
#include "game/rounds/tutorial/tutorial_dialog.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/game_event.h"
#include "game/shell/money_text.h"
#include "support/game_test.h"

namespace {

class RoundTutorials : public GameTest {
 protected:
  /// `round` counts from 0.
  void Open(int round, int page = 0) {
    PlayerSaveData::Edit().tutorialStep = round;
    dialog = TutorialDialog::Show();
    dialog->DoTutorial(round, page);
    Seconds(0.4);
  }
  /// The receipt of the next drop, which must match the labels of the slots that the balls landed in.
  void ExpectReceipt(const std::string& prefix) {
    const ScoringPage& page = *Scene::FindComponent<ScoringPage>();
    const auto shows = [&] { return page.moneyReceipt->node->IsActiveInHierarchy(); };
    // A receipt still on screen belongs to the previous drop. Waiting for it to go before waiting
    // for one to appear keeps successive calls in step with successive drops.
    ASSERT_TRUE(RunUntil([&] { return !shows(); }));
    ASSERT_TRUE(RunUntil(shows));

    const auto& texts = RoundRules::SlotTextsIn(page.round);
    int sum = 0;
    for (const Ref<Image>& label : page.moneyDropMask) {
      // The label's text gives the slot index, and the index gives the money. A text found nowhere
      // yields the index just past the last text, which is why the lookup below uses the
      // bounds-checked `at`.
      const auto slot = std::ranges::find(texts, label->node->GetInChildren<Text>()->GetText()) - texts.begin();
      sum += RoundRules::SlotMoneyIn(page.round).at(slot);
    }
    EXPECT_EQ(page.txtMoneyReceipt->GetText(), MoneyText(sum, prefix));
  }

  Ref<TutorialDialog> dialog;
};

class EachRoundTutorial : public RoundTutorials, public testing::WithParamInterface<int> {};

TEST_P(EachRoundTutorial, LoopsEveryPageUnderItsLineAndThenStartsItsRound) {
  const int round = GetParam();
  int starts = 0;
  Signal<>* const events[] = {&*GameEvent::firstRound, &*GameEvent::secondRound, &*GameEvent::thirdRound};
  events[round]->Connect(*GameManager::Ins(), [&] { ++starts; });

  Open(round);
  Time::SetScale(8);
  const auto lines = GameDefine::mcTalk[round];
  ASSERT_EQ(IngameTutorialManger::Ins()->rounds[round].pages.size(), lines.size());
  for (const std::string_view& line : lines) {
    EXPECT_EQ(dialog->txtMc->GetText(), line);
    EXPECT_GE(dialog->txtMc->FittedFontSize(), 30);
    // Compared by address, not by words, so `line` must stay a reference into `lines`. The button
    // keeps the name "Next" even when its text reads "Close".
    EXPECT_EQ(dialog->txtButtonNext->GetText(), &line == &lines.back() ? "Close" : "Next");
    // Longer than the longest loop.
    Seconds(2.5);
    // The page has had time to loop, yet only the tap may move on. The round's event must come
    // after the last line and not before.
    EXPECT_EQ(starts, 0);
    driver.TapButton("Next");
  }
  EXPECT_EQ(starts, 1);
  // The start-line error is expected in round 0 and must be absent in the other two.
  EXPECT_EQ(TakeError(Round13::kStartLine), round == 0);
  EXPECT_EQ(PlayerSaveData::Ins()->tutorialStep, round + 1);
  EXPECT_FALSE(Scene::FindComponent<TutorialPage>());
}

INSTANTIATE_TEST_SUITE_P(Rounds, EachRoundTutorial, testing::Range(0, 3));

TEST_F(RoundTutorials, SkippingCountsOnceAndAPlainHideNotAtAll) {
  Open(0, 1);
  EXPECT_TRUE(TakeError(Round13::kStartLine));
  dialog->Hide();
  EXPECT_EQ(PlayerSaveData::Ins()->tutorialStep, 0);
  EXPECT_FALSE(IngameTutorialManger::Ins()->tutPnl->IsActiveSelf());

  Seconds(0.4);
  Open(0);
  driver.TapButton("Skip");
  // The tap has already skipped the tutorial. A second call must not count it again, so the step
  // stays 1 and does not become 2.
  dialog->OnSkipTutorial();
  EXPECT_EQ(PlayerSaveData::Ins()->tutorialStep, 1);
}

TEST_F(RoundTutorials, RoundTwosFreeBallsLandAsTheyAre) {
  Open(1, 1);
  const ScoringPage& page = *Scene::FindComponent<ScoringPage>();
  Seconds(2.5);
  int falling = 0;
  for (const Ref<Ball>& ball : page.board->ballPools) {
    // The pool also holds balls that are not in play, and these are inactive.
    if (!ball->node->IsActiveSelf()) continue;
    ++falling;
    EXPECT_EQ(ball->sprite->color, Color::White());
  }
  EXPECT_EQ(falling, 2);
}

TEST_F(RoundTutorials, ScoringPagesPayWhatTheirBallsLandOnAndTakeItBack) {
  Time::SetScale(4);
  for (const auto& [round, page] : {std::pair{0, 2}, std::pair{1, 6}}) {
    Open(round, page);
    // The drops alternate between gain and loss, so the order of the prefixes matters.
    for (const char* prefix : {"+$ ", "-$ ", "+$ "}) ExpectReceipt(prefix);
    driver.TapButton("Skip");
    Seconds(0.4);
  }
  EXPECT_EQ(GameManager::Ins()->Total(), 0);
}

}  // namespace
