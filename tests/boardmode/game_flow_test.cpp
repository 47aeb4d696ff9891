/*
 * Plays the board mode through button presses and taps, then compares the texts on screen, the
 * reported events and the saved wallet. The tests that play a game line up the case choices, and
 * where amounts matter the slot values, before they press a start button. PlayDrop then carries
 * the game from a drop to its money popup, and TakeOffer goes through an advertisement to its
 * reward. Money moves from the balls to the shown total and reaches the wallet at the end popup,
 * so the checks follow that order. KillAndRestart separates what was saved from what was merely
 * held in memory.
 */
#include "boardmode/board_mode_test.h"
#include "boardmode/popups/black_transition_popup.h"
#include "boardmode/sound/sound_manager.h"
#include "engine/render/screenshot.h"
#include "game/shell/data/user_property.h"
#include "game/shell/money_text.h"
#include "local/analytics/local_tracking.h"

namespace Brevano {
namespace {

// Odd on purpose of the halving check: 1001 / 2 is 500 in integers, so the expected amounts also
// fix which way a halved loss is rounded.
constexpr int kPrize = 1001;

class BoardFlow : public BoardModeTest {
 protected:
  /// Wherever a ball lands, it is worth the same.
  static void SetEverySlot(bool jackpot) {
    // The slots are taken by reference, so the shared config itself changes. Copies would leave
    // the game paying its own amounts.
    for (RoundMoneyConfig& slot : GameConfigSO::Require().roundMoneyConfigs.front().roundMoneyConfigs)
      slot = {kPrize, jackpot, ColorRankEnum::SPECIAL_2};
  }

  // Returns while the money popup is still open, so the caller can check the amounts or take an
  // offer before it presses the button.
  void PlayDrop() {
    AwaitDrop();
    TapBalls(Board().BallsLeft());
    AwaitButton("AddMoney/Continue");
  }

  // AdClose ends an advertisement as watched and grants the reward. AdSkip, which tests press
  // directly, ends it without one.
  void TakeOffer(std::string_view offer) {
    Press(offer);
    Press("AdClose");
  }

  static int Reported(const std::string& event) { return Use<local::LocalAnalytics>().events.Count(event); }
  std::string ShownTotal() const { return controller->moneyDisplay->totalMoneyText->GetText(); }
};

// The green balls drop first although the red case is lined up first: 3 * 1001 = 3003 is won, then
// 1001 is lost, which leaves 2002 for the wallet.
TEST_F(BoardFlow, AMixedChoiceGivesTwoDropsAndTheWalletIsPaidOnceAndKept) {
  SetEverySlot(/*jackpot=*/false);
  LineUp({{Red(1), Green(3)}});
  Press("StartCLASSIC");
  PlayDrop();
  EXPECT_TRUE(driver.FindText("+$ 3,003"));
  // Without a jackpot slot the popup makes no offer to double.
  EXPECT_FALSE(driver.FindButton("Double"));
  // The press and the click both ask to continue, and so does a tap while the popup hides.
  Press("AddMoney/Continue");
  driver.Tap(kOnTheBoard);

  PlayDrop();
  EXPECT_TRUE(driver.FindText("-$ 1,001"));
  // The loss is on the popup but not yet in the total, which stays at 3,003 until the popup is
  // continued.
  EXPECT_EQ(ShownTotal(), "$ 3,003");
  driver.Tap(kOnTheBoard);

  AwaitButton("Endgame/Continue");
  EXPECT_TRUE(driver.FindText("$ 2,002"));
  // Nothing is paid before the end popup is confirmed.
  EXPECT_EQ(UserProperty::Money(), 0);
  // The position is kept so that the second tap lands on the same spot without looking the button
  // up again, as a quick double tap would. It must neither pay nor report a second time.
  const Vec2 button = Driver::CentreOf(*driver.FindButton("Endgame/Continue")->node);
  driver.Tap(button);
  driver.Tap(button);
  Seconds(1);
  EXPECT_EQ(Reported("Torvane_DropBall"), 2);
  EXPECT_EQ(Reported("Torvane_End"), 1);

  KillAndRestart();
  // After the restart what remains is what was saved: 3003 - 1001 = 2002, and one play for a game
  // of two drops.
  EXPECT_EQ(UserProperty::Money(), 2 * kPrize);
  EXPECT_EQ(UserProperty::DropBallPlayCount(), 1);
}

TEST_F(BoardFlow, TheTotalShowsEveryDigitAndTheOfferLabelLeavesTheIcon) {
  MoneyDisplay& display = *controller->moneyDisplay;
  // Close to the largest int, 2,147,483,647, and still written in full instead of being shortened.
  display.SetTotalMoneyImmediate(1'500'000'000);
  EXPECT_EQ(ShownTotal(), "$ 1,500,000,000");
  display.SetTotalMoneyImmediate(-5);
  EXPECT_EQ(ShownTotal(), "$ 0");

  display.ShowMoneyTooltip(-250, 0.1f, 0.5f);
  const Ref<UIMoneyTooltip> label = display.moneyEffectParent->GetInChildren<UIMoneyTooltip>();
  ASSERT_TRUE(label);
  // The label has to float nearer to moneyDes than to the digits of the total, or it would cover
  // the wrong one of the two.
  EXPECT_LT(glm::distance(label->node->WorldPosition(), display.moneyDes->WorldPosition()),
            glm::distance(label->node->WorldPosition(), display.totalMoneyText->node->WorldPosition()));
}

// A skipped offer leaves 2 * 1001 = 2002, and the watched one makes it 4004. Halving turns the
// loss of 1001 into 500, so the game ends on 3504, and the last offer pays 7008.
TEST_F(BoardFlow, JackpotOffersChangeTheTotalOnlyWhenWatched) {
  SetEverySlot(/*jackpot=*/true);
  LineUp({{Green(2), Red(1)}});
  Press("StartCLASSIC");
  PlayDrop();
  Press("Double");
  Press("AdSkip");
  // A skipped advertisement leads back to the same popup with its amount unchanged, and the offer
  // can be taken again.
  AwaitButton("AddMoney/Continue");
  EXPECT_TRUE(driver.FindText("+$ 2,002"));

  TakeOffer("Double");
  AwaitButton("AddMoney/Continue");
  // Once taken, the offer is gone, so a win cannot be doubled twice.
  EXPECT_FALSE(driver.FindButton("Double"));
  Press("AddMoney/Continue");

  PlayDrop();
  EXPECT_EQ(ShownTotal(), "$ 4,004");
  TakeOffer("Halve");
  Press("AddMoney/Continue");

  AwaitButton("Endgame/Continue");
  TakeOffer("Double");
  Press("Endgame/Continue");
  EXPECT_EQ(UserProperty::Money(), 2 * (4 * kPrize - kPrize / 2));
}

TEST_F(BoardFlow, SettingsFreezeTheBallsAndCompleteADropOnce) {
  LineUp({{Green(1)}, {Green(1)}});
  StartDrop();
  TapBalls(1);
  Press("Hud/Settings");
  const Ref<Ball> ball = Board().BoardBalls().front();
  // Position and velocity are both kept, since a ball that stands still but has lost its speed
  // would fall differently after the settings close.
  const Vec2 position = ball->node->WorldPosition();
  const Vec2 velocity = ball->rigidbody->Velocity();
  Seconds(3);
  EXPECT_EQ(ball->node->WorldPosition(), position);
  EXPECT_EQ(ball->rigidbody->Velocity(), velocity);

  Press("Setting/Panel/Close");
  ASSERT_TRUE(RunUntil([&] { return scored == 1; }));
  // Opened and closed within the second that follows the last landing.
  driver.TapButton("Hud/Settings");
  Seconds(0.35);
  driver.TapButton("Setting/Panel/Close");
  AwaitButton("AddMoney/Continue");
  // A drop that completed once more on resuming would queue a second money popup.
  EXPECT_EQ(Popups::QueueCount(), 1);
  EXPECT_EQ(ShownTotal(), MoneyText(controller->TotalMoney()));
}

TEST_F(BoardFlow, QuittingMidDropLeavesNothingBehind) {
  SetEverySlot(/*jackpot=*/false);
  LineUp({{Green(12), Red(2)}});
  StartDrop();
  // Ten of the twelve green balls are launched, so the game is left with balls on the board, balls
  // in hand and money already scored.
  TapBalls(10);
  ASSERT_TRUE(RunUntil([&] { return scored > 0; }));
  Press("Hud/Settings");
  Press("Setting/Panel/Rows/Home");
  Press("Confirm");
  AwaitButton("StartCLASSIC");
  EXPECT_FALSE(Scene::FindComponent<Ball>());
  EXPECT_FALSE(Scene::FindComponent<BallCountIngame>());
  EXPECT_FALSE(SoundManager::Ins()->isPlayingBGIngame());
  EXPECT_EQ(UserProperty::Money(), 0);

  LineUp({{Green(2)}});
  Press("StartCLASSIC");
  PlayDrop();
  // The second game starts from nothing: any money left over from the abandoned one would raise
  // the total above 2 * 1001.
  EXPECT_EQ(ShownTotal(), "$ 2,002");
  Press("AddMoney/Continue");
  Press("Endgame/Continue");
  EXPECT_EQ(UserProperty::Money(), 2 * kPrize);
}

TEST_F(BoardFlow, AVariantBehindAnAdvertisementStartsOnlyWhenItIsWatched) {
  Press("StartLUXURY");
  Press("AdSkip");
  Seconds(0.5);
  EXPECT_FALSE(controller->IsIngame());
  TakeOffer("StartLUXURY");
  Seconds(0.5);
  EXPECT_TRUE(controller->IsIngame());
}

TEST_F(BoardFlow, GoesToTheWelcomeViewAndBackWithItsMusic) {
  // Going round several times shows that the music stops and starts again on later visits too.
  for (int visit = 0; visit < 3; ++visit) {
    Press("StartQUENDEL");
    AwaitButton("PlayBrevano");
    EXPECT_FALSE(Service<Audio>().IsPlaying("Board Home"));
    Press("PlayBrevano");
    AwaitButton("StartCLASSIC");
    EXPECT_TRUE(Service<Audio>().IsPlaying("Board Home"));
  }
  EXPECT_EQ(Reported("Torvane_Play"), 0);
}

TEST_F(BoardFlow, AGameOpensBehindTheLoadingCoverAndNeverOnABlackScreen) {
  // The mean of the pixels of the darkest picture on the way in. The stage is far brighter than a black cover with
  // the sign on it.
  constexpr double kDarkest = 40;
  const auto brightness = [] {
    // A small picture is enough for a mean and keeps the capture in every step of the loop below
    // cheap.
    const Bitmap shot = Screenshot::Capture({54, 96});
    double sum = 0;
    for (int y = 0; y < shot.Size().y; ++y) {
      for (int x = 0; x < shot.Size().x; ++x) sum += (shot.At(x, y).r + shot.At(x, y).g + shot.At(x, y).b) / 3.0;
    }
    return sum / (shot.Size().x * shot.Size().y);
  };
  LineUp({{Green(1)}});
  std::vector<GamePhaseConfig>& phases = GameConfigSO::Require().levelConfigs.front().gamePhaseConfigs;
  // Goes in front of the phases of the first level, so that the game opens with a START phase.
  phases.insert(phases.begin(), {GamePhase::START});
  Press("StartCLASSIC");
  double darkest = brightness();
  bool covered = false;
  // Runs until the cover has been seen and has gone again. Testing IsShowing alone would end the
  // loop before the cover first appears.
  for (double waited = 0; !covered || BlackTransitionPopup::Ins()->IsShowing(); waited += 0.1) {
    ASSERT_LT(waited, 20) << "the game never opened";
    covered |= BlackTransitionPopup::Ins()->IsShowing();
    Seconds(0.1);
    darkest = std::min(darkest, brightness());
  }
  EXPECT_GT(darkest, kDarkest);
}

TEST_F(BoardFlow, WidensTheViewOnceForATallScreen) {
  Screen::SetSize({1080, 2400});
  for (int start = 0; start < 2; ++start) {
    LineUp({{Green(1)}});
    // Raised twice without leaving the game: a view widened relative to its current size would
    // grow again on the second start, while 12 has to come out both times.
    GameEventSO::Ins()->OnStartGame.Raise(GameMode::CLASSIC);
    EXPECT_FLOAT_EQ(Camera::Main().size, 12);
  }
}

}  // namespace
}  // namespace Brevano
