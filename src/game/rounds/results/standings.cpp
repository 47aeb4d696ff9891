/*
 * Makes up the totals of the simulated opponents and ranks them with the player's. A simulated
 * round adds and subtracts ball payouts drawn through the `Luck` it is handed, and a sum below 0
 * ends as 0. Ranking only compares the totals held in `Standings`, starting from the shared rank
 * and spreading tied rows over different rank indexes.
 */
#include "game/rounds/results/standings.h"

#include <algorithm>

#include "core/extensions/list_ext.h"
#include "engine/time/random.h"

using GameDefine::Mode;

namespace {

int Drop(const Luck& luck, int balls) {
  int sum = 0;
  for (int i = 0; i < balls; ++i) sum += luck.ball();
  return sum;
}

/// An opponent gets one question in this many wrong.
constexpr int kWrongOneIn = 5;

int Question(const Luck& luck, int balls) {
  const bool right = luck.roll() % kWrongOneIn != 0;
  return (right ? 1 : -1) * Drop(luck, balls);
}

/// Half the time the opponent takes the extra balls. Without them, round two's question is a toss-up.
int BonusQuestion(const Luck& luck, int round, int bonusBalls) {
  if (luck.roll() % 2 == 0) return Question(luck, bonusBalls);
  if (round != 2) return Question(luck, 1);
  const bool right = luck.roll() % 2 == 0;
  return (right ? 1 : -1) * Drop(luck, 1);
}

int FirstRound(Mode mode, const Luck& luck) {
  int total = 0;
  for (int left = mode == Mode::iq85 ? 3 : 5; left > 0; --left) total += Question(luck, 3);
  return total;
}

int LaterRound(int round, Mode mode, const Luck& luck) {
  const int lastRoundBalls = mode == Mode::iq85 ? 2 : 7;
  const int freeBalls = round == 2 ? 4 : lastRoundBalls;
  int total = Drop(luck, freeBalls);
  total += Question(luck, 1);
  total += BonusQuestion(luck, round, 2);
  total += BonusQuestion(luck, round, 3);
  // The closing drop uses as many balls as the opening one, so with equal odds the two cancel out
  // on average and the questions tip the total.
  return total - Drop(luck, freeBalls);
}

}  // namespace

int Standings::SharedRank(int money) const {
  return (user < money) + static_cast<int>(std::ranges::count_if(opponents, [=](int each) { return each < money; }));
}

// With a user on 500 and opponents on 500, 200, 500 and 900, the shared rank of 500 is 1, which
// the user takes; rows 0 and 2 get 2 and 3, so no two collide.
int Standings::OpponentRank(int row) const {
  const int money = opponents[row];
  const auto tiedRowsBefore = std::count(opponents.begin(), opponents.begin() + row, money);
  return SharedRank(money) + (user == money) + static_cast<int>(tiedRowsBefore);
}

float Standings::Share(int money) const {
  const int most = std::max(user, std::ranges::max(opponents));
  // When nobody has money there is no full bar to measure against, and the check avoids dividing
  // by 0.
  return most > 0 ? std::min(static_cast<float>(money) / static_cast<float>(most), 1.f) : 0;
}

Luck Luck::AtRandom() {
  return {.roll = [] { return engine::Random::Range(1, 999); },
          .ball = [] { return ListExt::Random(GameDefine::firstRoundMoney); }};
}

int SimulateOpponent(int round, Mode mode, const Luck& luck) {
  return std::max(round == 1 ? FirstRound(mode, luck) : LaterRound(round, mode, luck), 0);
}
