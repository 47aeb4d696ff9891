#pragma once

#include <vector>

#include "boardmode/config/level_config.h"

namespace Brevano {

struct MoneyEntry {
  /// Below 0 for a red ball.
  int money = 0;
  bool isHighMoney = false;
  bool fromRewardedAd = false;
};

/// One phase that has begun, and the money that was booked in it.
struct GameInfo {
  GamePhaseConfig gamePhaseConfig;
  /// The board takes no input meanwhile.
  bool isPaused = true;
  std::vector<MoneyEntry> moneyList;

  Brevano::GamePhase GamePhase() const { return gamePhaseConfig.gamePhase; }
  /// 0 unless this is a round transition.
  int Round() const;
  /// The sum of the gains for a green drop, and of the losses for a red one.
  int PhaseMoney(bool isGreen) const;
  bool HasHighMoney() const;
};

/// The ledger of one game.
class GameInfos {
 public:
  void Add(GamePhaseConfig phase) { gameInfos.push_back({std::move(phase)}); }
  void Clear() { gameInfos.clear(); }

  /// A paused record of no phase while there is none.
  const GameInfo& CurrentGameInfo() const { return gameInfos.empty() ? idle : gameInfos.back(); }
  /// 0 before the first round transition.
  int GetCurrentRound() const;
  /// Never below 0: a loss takes only what was won before it.
  int TotalMoney() const;

  // These change the current record, and need one.
  void SetPaused(bool paused) { Current().isPaused = paused; }
  void BookBall(int money, bool isHighMoney) { Current().moneyList.push_back({money, isHighMoney}); }
  /// Corrects the total to what it would be had the drop brought `signedMoney`. So a halved loss gives back nothing
  /// that the floor at 0 never took.
  void BookOffer(int totalBeforeDrop, int signedMoney);

 private:
  GameInfo& Current() { return gameInfos.at(gameInfos.size() - 1); }

  std::vector<GameInfo> gameInfos;
  GameInfo idle;
};

}  // namespace Brevano
