/*
 * Decides how the rounds mode plays without touching the scene: the functions work from their
 * arguments and the values in `GameDefine`, and only `DrawSlots` adds chance of its own. After a
 * drop, `Book` turns the gain or loss into a new total, and `PhaseAfter` takes the total with the
 * rest of the progress and names the next phase. An empty result there ends the round.
 */
#include "game/rounds/rules.h"

#include "core/extensions/list_ext.h"

namespace RoundRules {
namespace {

using enum GamePhase;

constexpr int kDealPerRightAnswer = 20'000;

/// A landing above each of these amounts gets the next bigger reaction.
struct Thresholds {
  // Counts only for gains: a loss above it gets the same reaction as one above `big`.
  int biggest = 0;
  int big = 0;
  int small = 0;
};

Thresholds ThresholdsOf(GamePhase phase) {
  constexpr std::array<Thresholds, kLastRound + 1> kByRound{
      {{}, {20'000, 10'000, 100}, {100'000, 50'000, 100}, {500'000, 300'000, 100}}};
  // These phases belong to rounds two and three by `RoundOf`, so they have to be picked out by
  // name to get the zero limits at index 0.
  const bool nothingFalls =
      phase == SECONDROUND_CHOOSE_HOLE || phase == THIRDROUND_CHOOSE_HOLE || phase == THIRDROUND_DEAL;
  return kByRound[nothingFalls ? 0 : RoundOf(phase)];
}

}  // namespace

int RoundOf(GamePhase phase) {
  if (phase == Welcome || phase == END) return 0;
  // This relies on the order of the enum, where each round's phases stand together; Welcome and
  // END are taken out first because they belong to no round.
  return phase < SECONDROUND ? 1 : phase < THIRDROUND ? 2 : 3;
}

int QuestionsIn(int round, Mode mode) {
  if (round != 1 || mode == Mode::iq85) return 3;
  return mode == Mode::iq115 ? 4 : 5;
}

int SecondRoundFreeBalls(Mode mode) { return mode == Mode::iq85 ? 2 : 7; }

int BallsForQuestion(int questionNumber, bool bonus) {
  return bonus && (questionNumber == 2 || questionNumber == 3) ? questionNumber : 1;
}

std::optional<GamePhase> PhaseAfter(GamePhase phase, const Progress& progress) {
  const bool questionsLeft = progress.questionsAsked < QuestionsIn(RoundOf(phase), progress.mode);
  switch (phase) {
    case FIRSTROUND_QUESTION: return questionsLeft ? std::optional(phase) : std::nullopt;
    case SECONDROUND_GREENDROP:
    case SECONDROUND_QUESTION: return SECONDROUND_QUESTION;
    case THIRDROUND_GREENDROP:
      return progress.freeHolesPicked < kLastRoundFreeBalls ? THIRDROUND_CHOOSE_HOLE : THIRDROUND_QUESTION;
    case THIRDROUND_QUESTION:
      if (questionsLeft) return THIRDROUND_QUESTION;
      // A deal of nothing is no deal.
      return progress.deal > 0 && progress.total > progress.deal ? THIRDROUND_DEAL : THIRDROUND_REDDROP;
    case THIRDROUND_REDDROP:
      // With the total at 0 a red ball has nothing left to take, so the round ends early.
      return progress.redBallsLeft > 0 && progress.total > 0 ? std::optional(phase) : std::nullopt;
    default: return std::nullopt;
  }
}

Range DifficultyOf(int round, Mode mode) {
  if (mode == Mode::iq85) return round == 1 ? Range{0, 5} : Range{5, 10};
  return round == 1 ? Range{4, 11} : Range{7, 15};
}

Locks LocksAfterAnswer(int round, bool right, float roll) {
  const Locks::Kind kind = right ? Locks::Kind::Low : Locks::Kind::High;
  // Low slots close after a right answer, which steers green balls to better ones, and high slots
  // after a wrong one, which limits the loss. A right answer in round two and every answer in
  // round three close all of their kind; the roll matters only in the remaining cases.
  if (round == kLastRound || (round == 2 && right)) return {kind, true};
  const float threshold = right ? GameDefine::lockLowValuePercent : GameDefine::lockHighValuePercent;
  return roll > threshold ? Locks{kind, false} : Locks{};
}

std::vector<int> DrawSlots(std::span<const int> candidates, int amount) {
  std::vector<int> drawn(candidates.begin(), candidates.end());
  ListExt::Shuffle(drawn);
  // Apart from `kAllSlots`, the amount must not be negative, since `resize` takes an unsigned
  // size.
  if (amount != kAllSlots && amount < std::ssize(drawn)) drawn.resize(amount);
  return drawn;
}

const GameDefine::SlotMoney& SlotMoneyIn(int round) {
  using namespace GameDefine;
  return round == 1 ? firstRoundMoney : round == 2 ? secondRoundMoney : thirdRoundMoney;
}

const GameDefine::SlotTexts& SlotTextsIn(int round) {
  using namespace GameDefine;
  return round == 1 ? firstRoundMoneyStr : round == 2 ? secondRoundMoneyStr : thirdRoundMoneyStr;
}

bool HitsHighValue(std::span<const int> slots) {
  return std::ranges::find_first_of(slots, GameDefine::highValueIndex) != slots.end();
}

// A first round worth 60,000 and two right answers make a deal of 100,000.
int DealAmount(int firstRoundMoney, int rightAnswers) { return firstRoundMoney + rightAnswers * kDealPerRightAnswer; }

// From 50, a change of -120 gives -70, which is booked as 0 with a one-second count; a change of
// -200 gives -150, beyond the limit, and counts for two seconds. A total already at 0 has nothing
// to count down, so its count takes no time.
Booking Book(int total, int change) {
  constexpr int kHeavyOverdraft = -100;
  const int sum = total + change;
  if (sum > 0) return {sum, 0.3f, 1.5f};
  if (total <= 0) return {0, 0, 1};
  return sum < kHeavyOverdraft ? Booking{0, 2, 3.5f} : Booking{0, 1, 2};
}

// A loss is passed as a positive amount, with `adding` false. The limits are exclusive: in round
// one a gain of 25,000 gets priority 3, while one of exactly 20,000 gets 2.
Reaction ReactionTo(GamePhase phase, int money, bool adding) {
  const Thresholds limit = ThresholdsOf(phase);
  if (adding && money > limit.biggest) return {3, "AddBigestMoney_", 4};
  if (money <= limit.small) return adding ? Reaction{0, "AddSmallMoney"} : Reaction{0, "SubSmallMoney", 3};
  if (money > limit.big) return {2, adding ? "AddBigMoney" : "SubBigMoney"};
  return {1, adding ? "AddMediumMoney" : "SubMediumMoney"};
}

bool IsDrownedOut(int priority, int lastPriority, double secondsSinceLast) {
  // A reaction of equal priority still gets through. After a priority of 3, one of 2 is drowned
  // out at 0.5 seconds but not at 1.2.
  return lastPriority > priority && secondsSinceLast <= 1;
}

}  // namespace RoundRules
