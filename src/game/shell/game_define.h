#pragma once

#include <array>
#include <span>
#include <string_view>

/// The enumerations and constant tables that the whole rounds mode shares.
namespace GameDefine {

/// In playing order. END is never entered, and THIRDROUND_DEAL only by a total above the deal.
enum class GamePhase {
  Welcome,
  FIRSTROUND_QUESTION,
  SECONDROUND,
  SECONDROUND_CHOOSE_HOLE,
  SECONDROUND_GREENDROP,
  SECONDROUND_QUESTION,
  SECONDROUND_REDDROP,
  THIRDROUND,
  THIRDROUND_CHOOSE_HOLE,
  THIRDROUND_GREENDROP,
  THIRDROUND_QUESTION,
  THIRDROUND_DEAL,
  THIRDROUND_REDDROP,
  END,
};

enum class BGMusicPhase { FirstOfBeginning, Round1Transtion, InGame, BallFalling, ReachBottom, Thinking, EndGame };

/// The difficulty that a game is started with.
enum class Mode { iq85, iq115, iqVIP };

/// What a picture question shows. COUNT is the number of categories.
enum class QuizCategory { General, Flag, Logo, COUNT };

inline constexpr int kSlotCount = 15;

// What each slot pays and the short text that it shows, from left to right.
using SlotMoney = std::array<int, kSlotCount>;
using SlotTexts = std::array<std::string_view, kSlotCount>;
inline constexpr SlotMoney firstRoundMoney = {50, 5000,  1000, 20000, 100,  10000, 50, 25000,
                                              50, 10000, 100,  20000, 1000, 5000,  50};
inline constexpr SlotTexts firstRoundMoneyStr = {"50", "5K",  "1K",  "20K", "100", "10K", "50", "25K",
                                                 "50", "10K", "100", "20K", "1K",  "5K",  "50"};
inline constexpr SlotMoney secondRoundMoney = {50, 5000,  1000, 10000,  100,  25000,  50, 50000,
                                               50, 75000, 100,  100000, 1000, 150000, 50};
inline constexpr SlotTexts secondRoundMoneyStr = {"50", "5K",  "1K",  "10K",  "100", "25K",  "50", "50K",
                                                  "50", "75K", "100", "100K", "1K",  "150K", "50"};
inline constexpr SlotMoney thirdRoundMoney = {50, 50000,  1000, 100000, 100,  200000,  50, 300000,
                                              50, 400000, 100,  500000, 1000, 1000000, 50};
inline constexpr SlotTexts thirdRoundMoneyStr = {"50", "50K",  "1K",  "100K", "100", "200K", "50", "300K",
                                                 "50", "400K", "100", "500K", "1K",  "1MIL", "50"};

inline constexpr std::array highValueIndex = {1, 3, 5, 7, 9, 11, 13};
inline constexpr std::array lowValueIndex = {0, 2, 4, 6, 8, 10, 12, 14};

// A roll from 0 to 100 locks slots when it exceeds these: high ones after a wrong answer, low ones after a right one.
inline constexpr float lockHighValuePercent = 60.f;
inline constexpr float lockLowValuePercent = 20.f;

// How many slots lock when not all do. The maximum is excluded.
inline constexpr int lockLowCellAmountMin = 6;
inline constexpr int lockLowCellAmountMax = 8;
inline constexpr int lockHighCellAmountMin = 2;
inline constexpr int lockHighCellAmountMax = 7;

/// The host's tutorial lines, a list for each round.
extern const std::array<std::span<const std::string_view>, 3> mcTalk;

/// The names that simulated opponents play under.
extern const std::array<std::string_view, 240> randUserName;

}  // namespace GameDefine
