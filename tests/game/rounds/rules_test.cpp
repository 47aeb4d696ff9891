/*
 * Checks the rules of the rounds as plain functions, with no game running: locks, booking, the
 * choice of the next phase, the deal and the reactions to money. Most cases sit on a limit or just
 * beside it, because that is where a changed comparison would show.
 */
#include "game/rounds/rules.h"

#include <gtest/gtest.h>

namespace {

using namespace RoundRules;
using enum GamePhase;

TEST(RulesOfTheRounds, LocksFollowTheRoundTheAnswerAndTheRoll) {
  using enum Locks::Kind;
  const struct {
    int round;
    bool right;
    float roll;
    Locks locks;
  } cases[] = {
      {1, true, 20, {}},          {1, true, 20.1f, {Low, false}}, {1, false, 60, {}}, {1, false, 60.1f, {High, false}},
      {2, true, 0, {Low, true}},  {2, false, 61, {High, false}},  {2, false, 60, {}}, {3, true, 0, {Low, true}},
      {3, false, 0, {High, true}}};
  for (const auto& [round, right, roll, locks] : cases) {
    EXPECT_EQ(LocksAfterAnswer(round, right, roll), locks) << round << ' ' << right << ' ' << roll;
  }
}

TEST(RulesOfTheRounds, TheTotalStopsAtZeroAndStaysExactBeyondWhatAFloatHolds) {
  // 16,777,217 is the first whole number a float cannot hold, so a sum taken in floats would miss
  // 16,777,267.
  EXPECT_EQ(Book(16'777'217, 50), (Booking{16'777'267, 0.3f, 1.5f}));
  EXPECT_EQ(Book(50, -150), (Booking{0, 1, 2}));
  // A loss larger than the total leaves 0, not -101.
  EXPECT_EQ(Book(50, -151), (Booking{0, 2, 3.5f}));
  EXPECT_EQ(Book(0, -50), (Booking{0, 0, 1}));
}

TEST(RulesOfTheRounds, TheLastRedDropEndsWithItsBallsOrWithTheMoney) {
  EXPECT_EQ(PhaseAfter(THIRDROUND_REDDROP, {.redBallsLeft = 1, .total = 1}), THIRDROUND_REDDROP);
  // An empty result means that no phase follows. Either no money or no balls is enough for that.
  EXPECT_FALSE(PhaseAfter(THIRDROUND_REDDROP, {.redBallsLeft = 3, .total = 0}));
  EXPECT_FALSE(PhaseAfter(THIRDROUND_REDDROP, {.redBallsLeft = 0, .total = 500}));
}

TEST(RulesOfTheRounds, RoundThreesQuestionsLeadToTheDealOnlyForATotalAboveIt) {
  const struct {
    int questionsAsked;
    int total;
    GamePhase next;
  } cases[] = {{2, 500'000, THIRDROUND_QUESTION},
               {3, 140'001, THIRDROUND_DEAL},
               {3, 140'000, THIRDROUND_REDDROP},
               {3, 0, THIRDROUND_REDDROP}};
  // 100,000 from round one and 2 x 20,000 for right answers make 140,000. A total of just that
  // amount goes to the red drop; one more brings the offer.
  const int deal = DealAmount(100'000, 2);
  ASSERT_EQ(deal, 140'000);
  for (const auto& [asked, total, next] : cases) {
    EXPECT_EQ(PhaseAfter(THIRDROUND_QUESTION, {.questionsAsked = asked, .total = total, .deal = deal}), next) << total;
  }
  // Nothing won in round one and no right answer since: there is nothing to offer.
  EXPECT_EQ(PhaseAfter(THIRDROUND_QUESTION, {.questionsAsked = 3, .total = 500'000, .deal = 0}), THIRDROUND_REDDROP);
}

TEST(RulesOfTheRounds, AnAmountOnAThresholdGetsTheSmallerReaction) {
  const struct {
    GamePhase phase;
    int money;
    bool adding;
    const char* sound;
  } cases[] = {
      {FIRSTROUND_QUESTION, 100, true, "AddSmallMoney"},      {FIRSTROUND_QUESTION, 20'000, true, "AddBigMoney"},
      {FIRSTROUND_QUESTION, 25'000, true, "AddBigestMoney_"}, {SECONDROUND_QUESTION, 50'000, true, "AddMediumMoney"},
      {SECONDROUND_REDDROP, 50, false, "SubSmallMoney"},      {THIRDROUND_QUESTION, 300'000, false, "SubMediumMoney"},
      {THIRDROUND_QUESTION, 1'000'000, false, "SubBigMoney"}};
  for (const auto& [phase, money, adding, sound] : cases)
    EXPECT_EQ(ReactionTo(phase, money, adding).sound, sound) << money;

  // With 0 against 2 the outcome changes between 1 and 1.1, so 1 is still included; with 2 against
  // 2 it is false even at 0.
  EXPECT_TRUE(IsDrownedOut(0, 2, 1));
  EXPECT_FALSE(IsDrownedOut(0, 2, 1.1));
  EXPECT_FALSE(IsDrownedOut(2, 2, 0));
}

}  // namespace
