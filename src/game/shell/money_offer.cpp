/*
 * Works out what a drop moves the total by, with and without the reward.
 */
#include "game/shell/money_offer.h"

#include <algorithm>
#include <cmath>

#include "engine/prelude.h"

MoneyOffer OfferOn(int total, int money, bool highValue) {
  if (money > 0) return {.amount = money, .rewarded = Saturate<int>(2.0 * money), .offered = highValue};
  const int loss = Saturate<int>(std::fabs(money));
  const int held = std::max(total, 0);
  // With a total of 300 and a loss of 1000, both this and the halved 500 come to 300, so nothing
  // is offered.
  const int amount = std::min(loss, held);
  const int halved = std::min(loss / 2, held);
  return {.amount = amount, .rewarded = halved, .offered = highValue && halved < amount};
}
