
/*
 * Plays the real game from a chosen phase and checks what each phase does with answers, balls,
 * holes, money, rewarded ads and the deal. Most tests jump to a phase with StartAt, then mix two
 * ways of passing time: PlayUntil and its kin let the seated player act, while WaitUntil only lets
 * the clock run, so that the test makes the taps itself. The player's fields, such as knowsAnswer
 * and takesMoneyOffer, steer its choices and are set before the play that depends on them. Two
 * parameterised fixtures repeat a story for each way the deal or an ad can end.
 */
#include "engine/screens/popup.h"
#include "game/rounds/colors.h"
#include "game/rounds/dialogs/add_money_dialog.h"
#include "game/rounds/rounds_test.h"
#include "game/rounds/rules.h"
#include "game/shell/camera_shake.h"
#include "game/shell/data/user_property.h"
#include "game/shell/game_event.h"
#include "game/shell/game_mode_changer.h"
#include "game/shell/money_text.h"
#include "local/ads/local_ad_server.h"
#include "local/analytics/local_tracking.h"

namespace {

class RoundPhases : public RoundsTest {
 protected:
  // The shown reset button is the sign that the question is open. The wrong plate is 1 minus the
  // right one, so this works only for questions with two answers, at indexes 0 and 1.
  void AnswerOnceAsked(bool right) {
    WaitUntilShown(Manager().resetQuestionBtn);
    Tap(Plate(right ? Manager().RightAnswer() : 1 - Manager().RightAnswer()));
  }
  // A hidden gate stands for the start of the fall. If the gate is already hidden, this returns
  // without letting time pass.
  void WaitForTheFall() {
    WaitUntil([] { return !Shows(Manager().gateObj); });
  }
  // Null while no popup of that name is visible. The popup is looked up on each call, so callers
  // inside a wait see it as soon as it opens.
  static Ref<AddMoneyDialog> MoneyDialog() {
    const Ref<Popup> popup = Popups::FindVisible(AddMoneyDialog::kPopupName);
    return popup ? popup->node->Get<AddMoneyDialog>() : nullptr;
  }
  // The dialog can be visible before its continue button is, so both are awaited; the null check
  // has to come first.
  void WaitForTheMoneyDialog() {
    WaitUntil([] { return MoneyDialog() && Shows(MoneyDialog()->continueBtn); });
  }
  /// As if the only ball of the drop fell into that slot.
  static void SteerInto(int slot) {
    // Hidden balls of the pool are left alone. A shown one is put 120 units above the slot, in the
    // slot's own space, and loses its speed so that it does not drift off to a neighbouring slot.
    for (const Ref<Ball>& ball : Manager().ballPools) {
      if (Shows(ball->node))
        ball->node->SetWorldPosition(Manager().slots[slot]->node->LocalToWorld({0, 120}))
            .Get<RigidBody>()
            ->SetVelocity({0, 0});
    }
  }
};

// Three picks are made: wrong, then right during the fall, then wrong again after a ball has paid.
// Only if the second one is booked can the total equal the sum of the slots as a gain.
TEST_F(RoundPhases, ThePickMayChangeUntilTheFirstLandingAndTheDropIsBookedByIt) {
  StartAt(Phase::FIRSTROUND_QUESTION);
  int sum = 0;
  // Connected before the answer, so that no landing is missed in the sum.
  GameEvent::ballReachBottom->Connect(*player, [&](int slot, Ref<Node>) { sum += GameDefine::firstRoundMoney[slot]; });
  AnswerOnceAsked(false);
  WaitForTheFall();
  Tap(Plate(Manager().RightAnswer()));
  WaitUntil([&] { return sum > 0; });
  Tap(Plate(1 - Manager().RightAnswer()));

  // With the money offer declined, nothing but the landed balls changes the total.
  player->takesMoneyOffer = 0;
  PlayUntilScreen("balance");
  EXPECT_EQ(Manager().Total(), sum);
}

TEST_F(RoundPhases, TheHostsDeskShowsALabelForEachBallThatHasLandedAndNoEmptyOnes) {
  // Labels are recognised by their sprite, which must be one of the three drop masks, so other
  // images on the desk do not count.
  const auto shownLabels = [] {
    const std::array drops{Manager().normalDropMoneyMask, Manager().dropMoneyGreenMask, Manager().dropMoneyRedMask};
    return std::ranges::count_if(Manager().mcGO->GetAllInChildren<Image>(), [&](const Ref<Image>& image) {
      return std::ranges::find(drops, image->sprite) != drops.end();
    });
  };
  StartAt(Phase::FIRSTROUND_QUESTION);
  AnswerOnceAsked(true);
  EXPECT_EQ(shownLabels(), 0);
  WaitUntil([] { return Manager().Balls().scored > 0; });
  // Gives the label of the latest landing time to appear. The count of scored balls is read again
  // afterwards, since more may have landed by then.
  Wait(0.5);
  EXPECT_EQ(shownLabels(), Manager().Balls().scored);
}

// Only time passes here and nobody answers, so the balls fall because the countdown ran out. The
// right plate is tapped after the first landing, and the drop must still count as wrong.
TEST_F(RoundPhases, AfterATimeoutNoPickCountsOnceABallHasLanded) {
  StartAt(Phase::FIRSTROUND_QUESTION);
  WaitUntil([] { return Manager().Balls().scored > 0; });
  Tap(Plate(Manager().RightAnswer()));
  WaitForTheMoneyDialog();
  EXPECT_TRUE(Shows(Manager().bgWrong));
}

TEST_F(RoundPhases, TheSettingsStopTheCountdownAndTakeTheTaps) {
  StartAt(Phase::FIRSTROUND_QUESTION);
  WaitUntilShown(Manager().resetQuestionBtn);
  driver.TapButton("GameSettings");
  const std::string left = Manager().countdown->txtTime->GetText();
  // Fifteen seconds outlast the 10 that a fresh countdown shows in the reset test below, so an
  // unchanged text means that the clock stood still.
  Wait(15);
  Tap(Plate(0));
  EXPECT_EQ(Manager().countdown->txtTime->GetText(), left);
  EXPECT_FALSE(Plate(0).Get<AnswerBoard>()->isHighling);
}

TEST_F(RoundPhases, HolesAreTakenOnlyInTheHoleStageAndOnlyOnce) {
  StartAt(Phase::SECONDROUND_QUESTION);
  WaitUntilShown(Manager().bonusBall);
  // This tap comes during the bonus choice, before holes may be picked, and must be lost. Of the
  // two later taps only the first counts: one ball is dropped, and the marker is on hole 5.
  Tap(*Manager().choosingHole[0]);
  Tap(*Manager().noBonusBallButton);
  WaitUntilShown(Manager().pnlChooseHole);
  Tap(*Manager().choosingHole[5]);
  Tap(*Manager().choosingHole[6]);
  Wait(2);
  EXPECT_EQ(Manager().Balls().dropped, 1);
  EXPECT_TRUE(Shows(Manager().MarkerOf(5)));
}

TEST_F(RoundPhases, AResetAsksAnewUnderTheSameLabelAndLeavesNoPictureBehind) {
  StartAt(Phase::THIRDROUND_QUESTION);
  // Lit at once in this round.
  EXPECT_EQ(Manager().txtQuestionStep[0]->color, RoundColors::kYellow);
  PlayUntil([] { return Shows(Manager().resetQuestionBtn); });
  // Which question a reset brings is not fixed, so the button is pressed until the logo is gone
  // and then until it is back. The logo question therefore follows directly on one without a logo,
  // whose picture must have been cleared.
  do {
    driver.TapButton("ResetQuestion");
  } while (Shows(Manager().questionLogo));
  do {
    driver.TapButton("ResetQuestion");
  } while (!Shows(Manager().questionLogo));
  EXPECT_EQ(Manager().countdown->txtTime->GetText(), "10");

  // A second later the first step label must still be the lit one and the second must not: a reset
  // replaces the question without counting as the next step.
  Wait(1);
  EXPECT_FALSE(Shows(Manager().questionImg->node));
  EXPECT_EQ(Manager().txtQuestionStep[0]->color, RoundColors::kYellow);
  EXPECT_NE(Manager().txtQuestionStep[1]->color, RoundColors::kYellow);
  AnswerOnceAsked(true);
  WaitForTheFall();
  EXPECT_TRUE(Shows(Manager().bgRight));
}

// The game starts at round three with nothing won, so a single ball in the million slot has to
// give a total of exactly 1,000,000. The effect must be gone again by the balance screen.
TEST_F(RoundPhases, TheMillionIsCelebratedAndBooked) {
  StartAt(Phase::THIRDROUND);
  player->takesMoneyOffer = 0;
  PlayUntilScreen("falling");
  SteerInto(RoundRules::kMillionSlot);
  WaitUntilShown(Manager().bigWinFx);
  PlayUntilScreen("balance");
  EXPECT_EQ(Manager().Total(), 1'000'000);
  EXPECT_FALSE(Shows(Manager().bigWinFx));
}

TEST_F(RoundPhases, TheDealPaysForEachRightAnswer) {
  StartAt(Phase::THIRDROUND_QUESTION);
  player->knowsAnswer = 1;
  // One question has been answered rightly by now. Nothing was won in round one, so the deal is
  // worth 1 x 20,000.
  PlayUntilScreen("green-waiting");
  // The running phase has to be stopped first, or it would carry on beside the deal that is
  // started by hand.
  Manager().StopAllRoutines();
  Manager().BeginRound(Phase::THIRDROUND_DEAL);
  Wait(4);
  Tap(*Manager().buttonDeal);
  PlayToTheEnd();
  EXPECT_EQ(UserProperty::Money(), 20'000);
}

// The first two never see the offer: OutOfReach ends the questions with a total of 0, OfNothing
// with money but a deal of 0. The other two are offered 60,000 and press deal or continue.
enum class DealStory { OutOfReach, OfNothing, Taken, Declined };

class TheDeal : public RoundPhases, public testing::WithParamInterface<DealStory> {
 protected:
  // Covers both ways out of the questions. Waiting for the offer alone would get stuck in the
  // stories that go straight to the red drop.
  static bool QuestionsAreDone() {
    return Shows(Manager().dealGroup) || Manager().Phase() == Phase::THIRDROUND_REDDROP;
  }
};

// Three right answers close round three's low slots, so that the total after them is at least 150K, above a deal of
// 3 x 20K. Three wrong ones make a deal of 0, and the balls steered into a small slot and then into a bigger one take
// the total down to 0, which is not above it.
TEST_P(TheDeal, IsOfferedToATotalAboveItAndPaysOrGoesOnToTheRedDrop) {
  const DealStory story = GetParam();
  StartAt(Phase::THIRDROUND);
  // A game started at round three won nothing in round one.
  player->knowsAnswer = story == DealStory::OutOfReach || story == DealStory::OfNothing ? 0 : 1;
  // Without the bonus a drop has one ball, which SteerInto counts on, and without the money offer
  // the slots alone decide the total.
  player->takesBonus = player->takesMoneyOffer = 0;
  const auto redDrops = [] { return Use<local::LocalAnalytics>().events.Count("THIRDROUND_REDDROP_1"); };
  if (story == DealStory::OutOfReach) {
    while (!QuestionsAreDone()) {
      PlayUntil([&] { return QuestionsAreDone() || player->ScreenName().ends_with("-falling"); });
      // PlayUntil also returns when the questions are over, and then there is no falling ball left
      // to steer.
      if (QuestionsAreDone()) break;
      // The wrong background tells a ball that takes money away from one that adds it.
      SteerInto(Shows(Manager().bgWrong) ? 2 : 0);
      // Leaving the falling screen before the next pass keeps one fall from being steered twice.
      WaitUntil([&] { return !player->ScreenName().ends_with("-falling"); });
    }
    EXPECT_EQ(Manager().Total(), 0);
    EXPECT_EQ(Manager().Phase(), Phase::THIRDROUND_REDDROP);
    EXPECT_FALSE(Shows(Manager().dealGroup));
    return;
  }
  if (story == DealStory::OfNothing) {
    PlayUntil(QuestionsAreDone);
    // Money in hand shows that the missing offer comes from the deal of 0 and not from an empty
    // total.
    ASSERT_GT(Manager().Total(), 0);
    EXPECT_EQ(Manager().Phase(), Phase::THIRDROUND_REDDROP);
    EXPECT_FALSE(Shows(Manager().dealGroup));
    PlayToTheEnd();
    EXPECT_EQ(redDrops(), 1);
    return;
  }

  PlayUntil(QuestionsAreDone);
  ASSERT_EQ(Manager().Phase(), Phase::THIRDROUND_DEAL);
  EXPECT_GT(Manager().Total(), 60'000);
  // The buttons are tapped only once the continue button has reached its full scale.
  WaitUntil([] { return Manager().buttonContinue->Scale() == Vec2(1); });
  EXPECT_EQ(Manager().dealMoney->GetText(), MoneyText(60'000));
  Tap(story == DealStory::Taken ? *Manager().buttonDeal : *Manager().buttonContinue);
  if (story == DealStory::Declined) {
    WaitUntil([] { return Manager().Phase() == Phase::THIRDROUND_REDDROP; });
    EXPECT_FALSE(Shows(Manager().dealGroup));
    PlayToTheEnd();
    EXPECT_EQ(redDrops(), 1);
    // The integer total is cast so that it is rounded to a float just as the stored money is.
    EXPECT_EQ(UserProperty::Money(), static_cast<float>(Manager().FinalTotal()));
  } else {
    PlayToTheEnd();
    // Taking the deal ends the game before the red drop, so its event is not recorded at all.
    EXPECT_EQ(redDrops(), 0);
    EXPECT_EQ(opened["WinDialog"], 1);
    EXPECT_EQ(UserProperty::Money(), 60'000);
  }
  // Only the stories that were offered the deal get here; the other two have returned above.
  EXPECT_EQ(UserProperty::PlayCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stories, TheDeal,
                         testing::Values(DealStory::OutOfReach, DealStory::OfNothing, DealStory::Taken,
                                         DealStory::Declined),
                         [](const auto& each) { return EnumName(each.param); });

TEST_F(RoundPhases, SlotsReadTheTextsOfTheirRound) {
  StartGame();
  // One phase from each round is begun without playing it, after stopping whatever the previous
  // one left running.
  for (const Phase phase : {Phase::FIRSTROUND_QUESTION, Phase::SECONDROUND, Phase::THIRDROUND}) {
    Manager().StopAllRoutines();
    Manager().BeginRound(phase);
    const auto& texts = RoundRules::SlotTextsIn(RoundRules::RoundOf(phase));
    for (int slot = 0; slot < GameDefine::kSlotCount; ++slot) {
      const std::string_view table = texts[slot];
      // The table's short "1MIL" is written out on the bar; other texts are shown as they are.
      EXPECT_EQ(Manager().slots[slot]->txtMoneyOnBar->GetText(), table == "1MIL" ? "MILLION" : table) << slot;
    }
  }
}

TEST_F(RoundPhases, TheCameraStaysWhereTheLastShakeLeftIt) {
  const Vec2 shaken{0, 0.018f};
  // Set before the game starts, so the offset has to survive the whole opening transition
  // unchanged.
  Manager().cameraShake->node->SetPosition(shaken);
  StartGame();
  WaitUntil([] { return !Shows(Manager().roundTransition->node); });
  EXPECT_EQ(Manager().cameraShake->node->Position(), shaken);
}

TEST_F(RoundPhases, AVipWaitsLessBetweenRounds) {
  StartGame(Mode::iqVIP);
  // Checks only that the first question has been reached after 1.6 seconds, not how long another
  // mode takes.
  Wait(1.6);
  EXPECT_EQ(Manager().Phase(), Phase::FIRSTROUND_QUESTION);
}

TEST_F(RoundPhases, TheMusicComesBackFromTheOtherMode) {
  driver.TapButton("PlayBrevano");
  Seconds(3);
  GameModeChanger::Ins()->ChangeToQuendel();
  // Music() joins the names of all playing tracks, so equality also proves that no track of the
  // other mode plays on.
  EXPECT_EQ(Music(), "BG Music");
}

// The order matters: from Cancelled on, an ad is really shown, and SeeTheAdOut compares with >= to
// know that there is a button to press.
enum class AdOutcome { Off, Unfilled, Cancelled, Rewarded };

class RewardedOffers : public RoundPhases, public testing::WithParamInterface<AdOutcome> {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the switch is already patched by
  // then.
  RewardedOffers() {
    if (GetParam() == AdOutcome::Off) PatchAsset("GlobalConfig", R"({"adsEnabled": false})");
  }
  void OnInstalled() override { Use<local::LocalAdServer>().noFill = GetParam() == AdOutcome::Unfilled; }

  static bool IsRewarded() { return GetParam() == AdOutcome::Rewarded; }
  // A rewarded ad is given 5 seconds before it is closed, a cancelled one is skipped after 1. With
  // ads off or unfilled nothing is tapped. The last half second lets the game react.
  void SeeTheAdOut() {
    Wait(IsRewarded() ? 5 : 1);
    if (GetParam() >= AdOutcome::Cancelled) driver.TapButton(IsRewarded() ? "AdClose" : "AdSkip");
    Wait(0.5);
  }
};

TEST_P(RewardedOffers, StartTheHarderGameOrReturnToTheWelcomeView) {
  // Seats the player without starting a game, because the offer is made on the welcome view.
  Seat(Mode::iq115);
  Wait(1);
  driver.TapButton("Playiq110");
  SeeTheAdOut();
  EXPECT_EQ(Manager().IsIngame(), IsRewarded());
  EXPECT_EQ(!!driver.FindButton("Playiq85"), !IsRewarded());
}

TEST_P(RewardedOffers, DropMoreBallsOrLeaveTheChoiceOpen) {
  StartAt(Phase::SECONDROUND_QUESTION);
  player->takesBonus = player->takesMoneyOffer = 0;
  for (const int bonusBalls : {2, 3}) {
    PlayUntilScreen("bonus");
    // The scored count runs on from one drop to the next, so each drop is measured as a
    // difference.
    const int before = Manager().Balls().scored;
    Tap(*Manager().bonusBallButton);
    SeeTheAdOut();
    // Without the reward the choice is still open, and the player then declines the bonus, which
    // leaves the usual single ball.
    PlayUntilScreen("money");
    EXPECT_EQ(Manager().Balls().scored - before, IsRewarded() ? bonusBalls : 1);
  }
}

TEST_P(RewardedOffers, DoubleAGainAndHalveALossOrLetPlayGoOn) {
  StartAt(Phase::SECONDROUND_QUESTION);
  player->takesBonus = player->takesMoneyOffer = 0;
  const auto landAndAsk = [&](bool right, int slot, const char* offer) {
    player->knowsAnswer = right;
    PlayUntilScreen("falling");
    // The answer may have locked this slot; the lock is removed so that the steered ball can land
    // in it.
    Manager().listLockCell[slot]->node->SetActive(false);
    SteerInto(slot);
    WaitForTheMoneyDialog();
    if (driver.FindButton(offer)) driver.TapButton(offer);
    SeeTheAdOut();
    PlayUntilScreen("balance");
  };
  landAndAsk(true, 7, "Double");
  // Slot 7 pays 50,000, which the reward doubles to 100,000.
  EXPECT_EQ(Manager().Total(), IsRewarded() ? 100'000 : 50'000);
  landAndAsk(false, 3, "Halve");
  // Slot 3 costs 10,000. Unrewarded that is 50,000 - 10,000 = 40,000; with the reward the loss is
  // halved, so 100,000 - 5,000 = 95,000.
  EXPECT_EQ(Manager().Total(), IsRewarded() ? 95'000 : 40'000);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOffers,
                         testing::Values(AdOutcome::Off, AdOutcome::Unfilled, AdOutcome::Cancelled,
                                         AdOutcome::Rewarded),
                         [](const auto& each) { return EnumName(each.param); });

}  // namespace
