/*
 * Checks how the player and the opponents are ranked, how long their bars are, and how an
 * opponent's round is simulated from scripted rolls.
 */
#include "game/rounds/results/standings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GameDefine::Mode;

TEST(Standings, ThePlayerLosesTiesAndNoPlaceIsGivenTwice) {
  const Standings standings{.user = 500, .opponents = {500, 0, 900, 500}};
  EXPECT_EQ(standings.UserRank(), 1);
  EXPECT_EQ(standings.SharedRank(500), 1);
  // Ranks count up from 0 for the least money. The player's 500 is placed below both opponents
  // with 500, and of those two the later row gets the higher place.
  const std::array ranks{2, 0, 4, 3};
  for (int row = 0; row < Standings::kOpponentCount; ++row) EXPECT_EQ(standings.OpponentRank(row), ranks[row]) << row;
}

TEST(Standings, ABarIsNeverUndefinedOrOverfull) {
  EXPECT_EQ(Standings{}.Share(0), 0);
  EXPECT_EQ(Standings{}.Share(700), 0);
  const Standings standings{.user = 100, .opponents = {400}};
  // A share is measured against the largest amount, 100 / 400 = 0.25, and is capped at 1. If all
  // amounts are 0 it is 0.
  EXPECT_EQ(standings.Share(100), 0.25f);
  EXPECT_EQ(standings.Share(700), 1);
}

TEST(Standings, AnOpponentPlaysEachRoundByItsOwnScheme) {
  struct Case {
    int round;
    Mode mode;
    std::vector<int> rolls;
    /// Every ball pays 1, so this is the balls won less the balls lost.
    int total;
    int balls;
  };
  // In the first case each roll drops three balls, and rolls 1, 5, 2 give 3 - 3 + 3 = 3. Rolls 5,
  // 5, 1 come to -3, which is raised to 0 only at the end.
  const Case cases[] = {
      {1, Mode::iq85, {1, 5, 2}, 3, 9},
      {1, Mode::iq115, {1, 1, 1, 1, 10}, 9, 15},
      {1, Mode::iq85, {5, 5, 1}, 0, 9},
      {2, Mode::iq85, {1, 2, 1, 2, 1}, 6, 14},
      // Without the bonus an odd roll loses in round two, and wins in round three.
      {2, Mode::iqVIP, {1, 1, 3, 2, 1}, 3, 13},
      {3, Mode::iq85, {1, 1, 3, 2, 1}, 5, 9},
      {3, Mode::iqVIP, {1, 2, 5, 2, 1}, 2, 20},
  };
  for (const Case& each : cases) {
    std::size_t rolled = 0;
    int balls = 0;
    // Using at() makes a roll too many throw, and the last check below catches a roll too few.
    const Luck luck{.roll = [&] { return each.rolls.at(rolled++); }, .ball = [&] { return ++balls, 1; }};
    SCOPED_TRACE(&each - cases);
    EXPECT_EQ(SimulateOpponent(each.round, each.mode, luck), each.total);
    EXPECT_EQ(balls, each.balls);
    EXPECT_EQ(rolled, each.rolls.size());
  }
}

}  // namespace
