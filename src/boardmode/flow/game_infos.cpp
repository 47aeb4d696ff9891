/*
 * Reads the ledger by going over its entries again on each call, so no stored sum has to be kept
 * in step with them.
 */
#include "boardmode/flow/game_infos.h"

#include "boardmode/money.h"

namespace Brevano {

int GameInfo::Round() const { return GamePhase() == GamePhase::ROUND_TRANSITION ? gamePhaseConfig.round : 0; }

int GameInfo::PhaseMoney(bool isGreen) const {
  int sum = 0;
  for (const MoneyEntry& entry : moneyList) {
    if ((entry.money > 0) == isGreen) sum = SumOf(sum, entry.money);
  }
  return sum;
}

bool GameInfo::HasHighMoney() const {
  return std::any_of(moneyList.begin(), moneyList.end(), std::mem_fn(&MoneyEntry::isHighMoney));
}

// Searches from the newest record backwards; a record whose Round is 0 counts as no match.
int GameInfos::GetCurrentRound() const {
  const auto last = std::find_if(gameInfos.rbegin(), gameInfos.rend(), std::mem_fn(&GameInfo::Round));
  return last == gameInfos.rend() ? 0 : last->Round();
}

int GameInfos::TotalMoney() const {
  int total = 0;
  for (const GameInfo& info : gameInfos) {
    for (const MoneyEntry& entry : info.moneyList) total = TotalAfter(total, entry.money);
  }
  return total;
}

void GameInfos::BookOffer(int totalBeforeDrop, int signedMoney) {
  // With 200 before the drop and a booked loss of 300, the total is 0. Halved to -150 it would be
  // 50, so 50 is booked.
  const int correction = TotalAfter(totalBeforeDrop, signedMoney) - TotalMoney();
  Current().moneyList.push_back({.money = correction, .fromRewardedAd = true});
}

}  // namespace Brevano
