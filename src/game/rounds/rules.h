#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/shell/game_define.h"

/// What the rounds mode decides, apart from how it shows it. Rounds are numbered from 1.
namespace RoundRules {

using GameDefine::GamePhase;
using GameDefine::Mode;

inline constexpr int kLastRound = 3;
inline constexpr int kMillionSlot = 13;
/// Round three's free balls, and its red ones.
inline constexpr int kLastRoundFreeBalls = 4;

/// 0 outside a game.
int RoundOf(GamePhase phase);
int QuestionsIn(int round, Mode mode);
/// Round two's free balls, and its red ones.
int SecondRoundFreeBalls(Mode mode);
/// The bonus gives the second question two balls and the third three.
int BallsForQuestion(int questionNumber, bool bonus);
/// The phase that follows a booked drop, or nothing at the end of the round.
struct Progress {
  Mode mode = Mode::iq85;
  int questionsAsked = 0;
  int freeHolesPicked = 0;
  int redBallsLeft = 0;
  int total = 0;
  /// What round three's deal would pay: a total above it is offered the deal once the round's questions are done,
  /// unless it pays nothing.
  int deal = 0;
};
std::optional<GamePhase> PhaseAfter(GamePhase phase, const Progress& progress);

// Questions

/// From `min` up to but not including `max`.
struct Range {
  int min;
  int max;
};
Range DifficultyOf(int round, Mode mode);

// Locks

/// Which slots close, and whether all of that kind do or only some.
struct Locks {
  enum class Kind { None, Low, High };
  Kind kind = Kind::None;
  bool all = false;
  bool operator==(const Locks&) const = default;
};
/// `roll` is from 0 to 100.
Locks LocksAfterAnswer(int round, bool right, float roll);
inline constexpr int kAllSlots = -1;
/// `amount` of the candidates at random, or all of them when there are no more.
std::vector<int> DrawSlots(std::span<const int> candidates, int amount);

// Money

const GameDefine::SlotMoney& SlotMoneyIn(int round);
const GameDefine::SlotTexts& SlotTextsIn(int round);
bool HitsHighValue(std::span<const int> slots);
int DealAmount(int firstRoundMoney, int rightAnswers);

/// How a drop's gain or loss goes into the total.
struct Booking {
  /// Never below 0.
  int total = 0;
  float countSeconds = 0;
  /// Until play goes on.
  float waitSeconds = 0;
  bool operator==(const Booking&) const = default;
};
Booking Book(int total, int change);

// The audience

struct Reaction {
  int priority = 0;
  std::string sound;
  /// How many numbered takes the sound has; 0 for a plain name.
  int takes = 0;
};
Reaction ReactionTo(GamePhase phase, int money, bool adding);
/// Whether a reaction would cut into a bigger one.
bool IsDrownedOut(int priority, int lastPriority, double secondsSinceLast);

}  // namespace RoundRules
