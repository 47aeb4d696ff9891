#pragma once

#include <limits>

/// What a drop's money dialog shows and offers. The total never falls below 0, so a loss shows only what the total
/// holds, and halving it is offered only when that saves something.
struct MoneyOffer {
  /// What the drop moves the total by, without its sign.
  int amount = 0;
  /// What it moves the total by after the reward: twice the gain, or half the loss.
  int rewarded = 0;
  bool offered = false;

  /// What the reward adds, or saves.
  int Difference() const { return rewarded > amount ? rewarded - amount : amount - rewarded; }
  bool operator==(const MoneyOffer&) const = default;
};

inline constexpr int kNoFloor = std::numeric_limits<int>::max();

/// `money` is the drop's sum, negative (or 0) for a loss; `highValue` allows the offer at all.
MoneyOffer OfferOn(int total, int money, bool highValue);
