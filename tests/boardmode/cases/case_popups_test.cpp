/*
 * Plays the case popups inside the running game with simulated taps and drags, and reads the
 * results from the holders, the saved properties and the tracked events. ShowBoard opens a board
 * directly and gathers its choices in results, while StartGame goes through the config and the
 * menu and picks up the popup that the game opens. Both leave the popup in board, which the other
 * helpers read, so one of them has to run first. On a board, one tap picks a case and a later one
 * opens it.
 */
#include <set>

#include "boardmode/cases/ball_pickup.h"
#include "boardmode/cases/choose_case_popup.h"
#include "boardmode/cases/first_choose_case_popup.h"
#include "boardmode/flow/game_controller.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "core/pools/pool_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/shell/data/user_property.h"
#include "game/shell/game_mode_changer.h"
#include "local/analytics/local_tracking.h"
#include "support/game_test.h"

namespace Brevano {
namespace {

class CasePopupsTest : public GameTest {
 protected:
  void Start() override {
    GameTest::Start();
    GameModeChanger::Ins()->ChangeToBrevano();
    Seconds(0.5);
    controller = GameController::Ins();
    // A ratio this far below zero keeps chance from making a green case golden and multiplying its
    // balls. A draw that misses adds 0.02, so one case later it reads -0.98.
    UserProperty::goldenCaseRatio.Set(-1);
    // 1 marks the booster tutorial as seen; otherwise it could come before the choice.
    UserProperty::BoosterTutorial.Set(1);
  }

  BallHolders Holders() const { return {controller->ballCountIngame, controller->additionalBallCountIngame}; }

  void ShowBoard(CaseBoardSetup setup) {
    board = ChooseCasePopup::Show(std::move(setup), Holders());
    board->OnChooseCaseDone.Connect(controller, [this](const CaseChoice& choice) { results.push_back(choice); });
  }

  /// Starts a game of case boards, each with three green cases of 3 balls and three red ones of 2, and their drops.
  void StartGame(int boards) {
    // Equal lower and upper limits leave the ball counts nothing to chance, so a test can expect
    // exactly 3 or 2 balls.
    const GamePhaseConfig choose{GamePhase::CHOOSE_VALI, 6, {{true, 0.5f, 1, 3, 3}, {false, 0.5f, 1, 2, 2}}, 1};
    std::vector<GamePhaseConfig>& phases = GameConfigSO::Require().levelConfigs.front().gamePhaseConfigs;
    phases.clear();
    for (int i = 0; i < boards; ++i) phases.insert(phases.end(), {choose, {GamePhase::DROP_BALL}});
    phases.push_back({GamePhase::END});
    Press("StartCLASSIC");
    AwaitBoard();
  }

  void AwaitBoard() {
    ASSERT_TRUE(RunUntil([] { return !!Popups::FindVisible(ChooseCasePopup::kPopupName); }));
    board = Popups::FindVisible(ChooseCasePopup::kPopupName)->node->Get<ChooseCasePopup>();
  }

  void AwaitChoice() {
    ASSERT_TRUE(RunUntil([&] { return board->IsChoiceOpen(); }, 60));
  }

  void Press(std::string_view name) {
    ASSERT_TRUE(RunUntil([&] { return Time::FrameCount() % 10 == 0 && driver.FindButton(name); })) << name;
    driver.TapButton(name);
    // Gives whatever the tap opened time to come in, as UseBooster needs between the booster and
    // Confirm.
    Seconds(0.4);
  }

  void UseBooster(std::string_view name) {
    Press(name);
    Press("Confirm");
  }

  Ref<UICase> CaseOf(bool green) const {
    // Takes the first match without checking that there is one, so the board must hold a case of
    // that colour.
    return *std::ranges::find(board->ValiCases(), green, [](const Ref<UICase>& each) { return each->IsGreen; });
  }

  void TapWhenReady(Ref<UICase> valiCase) {
    ASSERT_TRUE(RunUntil([&] { return valiCase->UIButton().interactable; }));
    driver.Tap(valiCase->node);
  }

  /// Drops all that the holder has and accepts the money. Returns how many balls that were.
  int PlayDrop() {
    // The popup must be gone, the pause over and the balls in the holder before a tap can drop
    // anything. The count is taken now because the loop below empties the holder.
    EXPECT_TRUE(RunUntil([&] { return !board && !controller->CurrentGameInfo().isPaused && BallsLeft() > 0; }));
    const int balls = BallsLeft();
    for (int tap = 0; tap < 100 && BallsLeft() > 0; ++tap) {
      driver.Tap(Vec2(540, 800));
      Seconds(0.1);
    }
    Press("Continue");
    return balls;
  }

  int BallsLeft() const { return controller->board->BallsLeft(); }

  Ref<GameController> controller;
  Ref<ChooseCasePopup> board;
  std::vector<CaseChoice> results;
};

CaseBoardSetup SmallBoard() {
  return {.valis = {{0, true, 4}, {1, false, 3}, {2, true, 9}, {3, false, 8}},
          .swapCaseCount = 2,
          .pools = {{true, 1, 1, 1, 1}},
          .canUseBooster = {true, true, true}};
}

TEST_F(CasePopupsTest, TheStartingCaseEntersWithoutAFadeAndEachSweptBallCountsOnce) {
  const auto popup = FirstChooseCasePopup::Show(8, Holders());
  std::vector<int> done;
  popup->onChooseCaseDone.Connect(controller, [&](int value) { done.push_back(value); });
  TapWhenReady(popup->valiCase);
  ASSERT_TRUE(RunUntil([&] { return popup->pickup->WaitingCount() == 8; }));
  Frames(2);
  EXPECT_TRUE(driver.FindText("Now collect all the green ball"));
  EXPECT_EQ(UITutorialTooltip::Ins()->node->WorldPosition(), Vec2(0));

  // Seven sweeps, 60 apart, run from 840 to 1200. Neighbouring ones can cross the same ball, so
  // the final count of exactly 8 shows that a ball is booked once.
  for (float y = 840; y <= 1200; y += 60) driver.Drag({100, y}, {980, y}, 0.25);
  EXPECT_EQ(popup->pickup->WaitingCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return !popup; }, 2));
  EXPECT_EQ(done, std::vector{-1});
  EXPECT_EQ(controller->ballCountIngame->BallCount(), 8);
}

TEST_F(CasePopupsTest, InALaterGameTheStartingCaseOnlyAsksToBeOpenedAndGathersItsBallsAfterFiveSeconds) {
  UserProperty::IsFirstTimePlayingDropBall.Set(1);
  const auto popup = FirstChooseCasePopup::Show(3, Holders());
  ASSERT_TRUE(RunUntil([&] { return !!driver.FindText("Now let’s open the starting case to see what’s inside."); }));
  TapWhenReady(popup->valiCase);
  ASSERT_TRUE(RunUntil([&] { return popup->pickup->WaitingCount() == 3; }));

  // The two waits enclose the five seconds: after 4.8 the three balls still lie there, after 5.1
  // they are gathered.
  Seconds(4.8);
  EXPECT_FALSE(driver.FindText("Now collect all the green ball"));
  EXPECT_EQ(popup->pickup->WaitingCount(), 3);
  Seconds(0.3);
  EXPECT_EQ(popup->pickup->WaitingCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return !popup; }, 2));
  EXPECT_EQ(controller->ballCountIngame->BallCount(), 3);
}

TEST_F(CasePopupsTest, ABallLeavesAtScaleZeroAndIsCaughtOnlyOverItsPicture) {
  constexpr Vec2 kLanding{0, -2};
  const auto valiCase = kivra::PoolSystem::RequireObject<UICase>(GameConfigSO::Require().valiCasePrefab);
  valiCase->Setup(0, 1, /*isGreen=*/true, /*isSetupSize=*/false);
  BallPickup& pickup = Scene::Root().AddChild("Pickup").Add<BallPickup>();
  std::vector<Vec2> scalesAtTheArc;
  // The landing and the bounce are the same point, so the ball comes to rest exactly where the
  // taps below are aimed.
  pickup.Launch({.valiCase = valiCase, .holder = controller->ballCountIngame, .drawArc = [&](const UIBallEffect& ball) {
                   scalesAtTheArc.push_back(ball.node->Scale());
                   return BallArc{.apex = {0, 0}, .landing = kLanding, .bounce = kLanding};
                 }});
  // No frame has run since Launch, so the arc was asked for at once, while the ball still had no
  // size.
  EXPECT_EQ(scalesAtTheArc, std::vector{Vec2(0)});
  ASSERT_TRUE(RunUntil([&] { return pickup.WaitingCount() == 1; }));

  const Vec2 centre = Camera::Main().WorldToScreen(kLanding);
  const Node& picture = *pickup.node->GetInChildren<UIBallEffect>()->ballImage->node;
  // The picture's bounds are in world units; the inverse of the screen-to-world transform turns
  // them into pixels, so that the taps can land 8 pixels outside and 8 inside its edge.
  const float halfWidth = Camera::Main().ScreenToWorld().Inverse().Bounds(picture.WorldBounds()).size.x / 2;
  driver.Tap(centre + Vec2(halfWidth + 8, 0));
  EXPECT_EQ(pickup.WaitingCount(), 1) << "caught beside the picture";
  driver.Tap(centre + Vec2(halfWidth - 8, 0));
  EXPECT_EQ(pickup.WaitingCount(), 0);
}

TEST_F(CasePopupsTest, TheStartingCaseHoldsItsSquashBeforeItSwellsBack) {
  const auto popup = FirstChooseCasePopup::Show(1, Holders());
  TapWhenReady(popup->valiCase);
  const Node& box = *popup->valiCase->node;
  // The text reaches 0 when the only ball has left. Comparing the squashed scale with the later
  // one keeps the test free of the case's size: a scale of 1 would be squashed to 0.95.
  ASSERT_TRUE(RunUntil([&] { return popup->valiCase->ballCountText->GetText() == "0"; }));
  Seconds(0.15);
  const float squashed = box.Scale().x;
  Seconds(0.2);
  EXPECT_NEAR(squashed, box.Scale().x * 0.95f, 1e-4f);
}

TEST_F(CasePopupsTest, CasesKeepTheirSizeAsTheySwap) {
  ShowBoard(SmallBoard());
  float largest = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Checked on each poll, so a swelling during the entry or a swap raises the maximum and
        // fails the comparison with the final sizes.
        for (const Ref<UICase>& each : board->ValiCases()) largest = std::max(largest, each->node->Scale().x);
        return board->IsChoiceOpen();
      },
      60));
  for (const Ref<UICase>& each : board->ValiCases()) EXPECT_FLOAT_EQ(each->node->Scale().x, largest);
}

TEST_F(CasePopupsTest, ARedCaseEmptiesItselfAndTheOthersAreReportedOnTheirSlots) {
  CaseBoardSetup setup = SmallBoard();
  setup.additionalValis = {{4, true, 1}};
  ShowBoard(setup);
  AwaitChoice();
  for (const Ref<UICase>& each : board->ValiCases()) {
    EXPECT_EQ(each->node->Position(), board->GetCasePosition(each->Index));
    EXPECT_FALSE(each->IsCaseOpen);
  }

  const Ref<UICase> red = CaseOf(false);
  const CaseContent content = red->Content();
  driver.Tap(red->node);
  // Waits long enough for the buttons to have come in if the pick had not stopped them.
  Seconds(1);
  EXPECT_FALSE(driver.FindButton("BoosterShuffle")) << "the buttons were still coming in at the pick";
  TapWhenReady(red);
  ASSERT_TRUE(RunUntil([&] { return !board; }, 6));

  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].chosenValis, CaseContents{content});
  EXPECT_EQ(results[0].valiCases.size(), 5u);
  EXPECT_EQ(controller->ballCountIngame->BallCount(), content.ballCount);
  EXPECT_FLOAT_EQ(UserProperty::goldenCaseRatio(), -0.98f);
}

TEST_F(CasePopupsTest, AGreenAndARedCaseGiveTwoDropsAndEachBoosterWorksOnceAGame) {
  StartGame(2);
  AwaitChoice();
  // A cancelled booster is not spent: the same button is pressed again, and only two uses are
  // counted below.
  Press("BoosterX2");
  Press("Cancel");
  UseBooster("BoosterX2");
  UseBooster("BoosterHighest");
  // Greens hold 3 balls and reds 2, so the two highest cases are both green.
  const auto isLitAndGreen = [](auto& each) { return each->highlightOverlayImage->color.a > 0 && each->IsGreen; };
  EXPECT_EQ(std::ranges::count_if(board->ValiCases(), isLitAndGreen), 2);

  driver.Tap(CaseOf(false)->node);
  driver.Tap(CaseOf(true)->node);
  TapWhenReady(CaseOf(false));
  // The red case was picked first, yet the green balls are dropped first.
  EXPECT_EQ(PlayDrop(), 3);
  EXPECT_EQ(PlayDrop(), 2);
  EXPECT_FALSE(controller->additionalBallCountIngame->IsGreen());

  const auto& events = Use<local::LocalAnalytics>().events;
  EXPECT_EQ(events.Count("Torvane_UseBooster"), 2);
  EXPECT_EQ(events.Count("Torvane_SwapBall"), 2);
  EXPECT_EQ(events.Last("Torvane_SwapBall")["ball_info"], "green: 3 | red: 2");
  EXPECT_EQ(events.Last("Torvane_SwapBall")["use_booster"], "X2 CASE, 2 HIGHEST CASES");

  AwaitBoard();
  AwaitChoice();
  // Leaves the buttons time to come in, so that a missing one means it is spent.
  Seconds(1.5);
  EXPECT_FALSE(driver.FindButton("BoosterX2") || driver.FindButton("BoosterHighest"));
  EXPECT_TRUE(driver.FindButton("BoosterShuffle"));
}

TEST_F(CasePopupsTest, AShuffleDealsAgainAndKeepsTheFirstOfTwoPicks) {
  GameConfigSO& config = GameConfigSO::Require();
  config.boosterShuffleCaseMax = 1;
  // SmallBoard has at most 9 balls in a case and its pool deals 1, so a case of 100 can only be a
  // fresh one from the shuffle.
  config.boosterShuffleCaseBallMin = config.boosterShuffleCaseBallMax = 100;
  ShowBoard(SmallBoard());
  AwaitChoice();
  UseBooster("BoosterX2");
  const Ref<UICase> picked = CaseOf(true);
  driver.Tap(picked->node);
  UseBooster("BoosterShuffle");
  EXPECT_TRUE(driver.ReachableButtons().empty());

  ASSERT_TRUE(RunUntil([&] { return picked->IsCaseOpen; }));
  std::set<int> slots;
  for (const Ref<UICase>& each : board->ValiCases()) {
    EXPECT_EQ(each->node->Position(), board->GetCasePosition(each->Index));
    slots.insert(each->Index);
  }
  // A set drops duplicates, so four different slots prove that no two cases share one.
  EXPECT_EQ(slots, (std::set{0, 1, 2, 3}));
  EXPECT_TRUE(std::ranges::any_of(board->ValiCases(), [](auto& each) { return each->BallCount() == 100; }));

  AwaitChoice();
  Seconds(1.5);
  // The picked case stays picked and takes no tap, while the other three remain open to the second
  // pick that the X2 booster gives.
  for (const Ref<UICase>& each : board->ValiCases()) EXPECT_EQ(each->UIButton().interactable, each != picked);
  EXPECT_FALSE(driver.FindButton("BoosterShuffle"));
  EXPECT_TRUE(driver.FindButton("BoosterHighest"));
}

TEST_F(CasePopupsTest, AShuffleThatFailsOrIsKilledLeavesTheCasesTappable) {
  CaseBoardSetup withoutPools = SmallBoard();
  withoutPools.pools.clear();
  ShowBoard(withoutPools);
  AwaitChoice();
  UseBooster("BoosterShuffle");
  EXPECT_TRUE(TakeError("ChooseCasePopup.ShuffleCases error: "));
  EXPECT_TRUE(board->IsChoiceOpen() && CaseOf(true)->UIButton().interactable);
  board->Hide();

  ShowBoard(SmallBoard());
  AwaitChoice();
  UseBooster("BoosterShuffle");
  // Killing the board's tweens cuts the shuffle off midway; two frames later the choice must be
  // open again.
  Tween::KillAll(board);
  Frames(2);
  EXPECT_TRUE(board->IsChoiceOpen() && CaseOf(true)->UIButton().interactable);
}

TEST_F(CasePopupsTest, TheShuffleKeyIsACheatForTheOpenChoice) {
  ShowBoard(SmallBoard());
  AwaitChoice();
  driver.Type("s");
  EXPECT_TRUE(board->IsChoiceOpen());

  game.profile = "Development";
  Restart();
  ShowBoard(SmallBoard());
  AwaitChoice();
  driver.Type("s");
  EXPECT_FALSE(board->IsChoiceOpen());

  AwaitChoice();
  const Ref<UICase> picked = CaseOf(true);
  driver.Tap(picked->node);
  Seconds(2);
  driver.Type("s");
  // With a case picked and waiting to be opened, the key does nothing, so the case still takes its
  // opening tap.
  EXPECT_TRUE(picked->UIButton().interactable);
}

TEST_F(CasePopupsTest, TheBoosterTutorialShowsOnceAndOnlyInTheFirstGame) {
  const auto showsTutorial = [&] {
    ShowBoard(SmallBoard());
    EXPECT_TRUE(
        RunUntil([&] { return board->IsChoiceOpen() || board->boosterTutorial->IsWaitingBoosterTutorialTap(); }));
    // RunUntil stops at whichever comes first, so a choice that is still closed means the tutorial
    // is up.
    const bool shown = !board->IsChoiceOpen();
    if (shown) driver.Tap(CaseOf(true)->node);
    AwaitChoice();
    // The tap that ends the tutorial must not count as a pick. The property reads 1 afterwards
    // even in a later game, where the tutorial is passed over.
    EXPECT_TRUE(board->ChosenValis().empty());
    EXPECT_EQ(UserProperty::BoosterTutorial(), 1);
    board->Hide();
    return shown;
  };
  UserProperty::BoosterTutorial.Set(0);
  EXPECT_TRUE(showsTutorial());
  EXPECT_FALSE(showsTutorial());

  UserProperty::BoosterTutorial.Set(0);
  UserProperty::IsFirstTimePlayingDropBall.Set(1);
  EXPECT_FALSE(showsTutorial());
}

TEST_F(CasePopupsTest, AGoldenCasePlaysItsShowAndDeliversFiveTimesTheBalls) {
  // A ratio of 1 makes the golden case certain. Its 3 balls times five give the 15 below, and the
  // ratio then falls back to 0.1.
  UserProperty::goldenCaseRatio.Set(1);
  StartGame(1);
  AwaitChoice();
  const Ref<UICase> green = CaseOf(true);
  driver.Tap(green->node);
  TapWhenReady(green);

  ASSERT_TRUE(RunUntil([&] { return green->goldenCaseImage->node->IsActiveSelf(); }));
  EXPECT_TRUE(driver.FindText("GOLDEN CASE with x5 balls"));
  const Vec2 jackpotAt = Camera::Main().WorldToScreen(UITutorialTooltip::Ins()->node->WorldPosition());
  EXPECT_NEAR(jackpotAt.x, Screen::Size().x * 0.5f, 0.5f);
  EXPECT_NEAR(jackpotAt.y, Screen::Size().y * 0.8f, 0.5f);
  ASSERT_TRUE(RunUntil([&] { return board->pickup->WaitingCount() == 15; }));
  EXPECT_FALSE(driver.FindText("GOLDEN CASE"));
  EXPECT_EQ(PlayDrop(), 15);
  EXPECT_FLOAT_EQ(UserProperty::goldenCaseRatio(), 0.1f);
}

TEST_F(CasePopupsTest, TheSwapsWaitBehindAnAppOpenAdvertisement) {
  Calendar::Advance(24 * 60 * 60);
  Restart();
  ShowBoard(SmallBoard());
  ASSERT_TRUE(RunUntil([&] { return board->followCaseText->IsActiveSelf(); }));
  Seconds(1.5);
  // Pausing and resuming brings up the advertisement in the middle of the swaps; 15 seconds behind
  // it must not move the board on.
  app->SetPaused(true);
  app->SetPaused(false);
  Seconds(15);
  EXPECT_TRUE(board->followCaseText->IsActiveSelf());

  driver.TapButton("AdClose");
  AwaitChoice();
}

TEST_F(CasePopupsTest, ABoardHiddenWhileItsCaseWaitsLeavesNoSoundOrHand) {
  ShowBoard(SmallBoard());
  AwaitChoice();
  driver.Tap(CaseOf(true)->node);
  Seconds(4);
  const Node& hand = *controller->tutorialHand->handSprite;
  // Without this check the two below would also pass if the sound and the hand had never started.
  ASSERT_TRUE(Service<Audio>().IsPlaying("ballHit1") && hand.IsActiveInHierarchy());

  board->Hide();
  Seconds(0.5);
  EXPECT_FALSE(Service<Audio>().IsPlaying("ballHit1"));
  EXPECT_FALSE(hand.IsActiveInHierarchy());
}

}  // namespace
}  // namespace Brevano
