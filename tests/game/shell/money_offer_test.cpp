#include "game/shell/money_offer.h"

#include <gtest/gtest.h>

namespace {

TEST(MoneyOffers, ALossShowsAndSavesOnlyWhatTheTotalHolds) {
  const struct {
    int total;
    int money;
    bool highValue;
    MoneyOffer offer;
  } cases[] = {
      // The whole loss fits: halving saves the larger half.
      {100'000, -25'051, true, {25'051, 12'525, true}},
      // It takes all there is either way, so nothing can be saved.
      {1'150, -46'000, true, {1'150, 1'150, false}},
      {0, -6'000, true, {0, 0, false}},
      {0, 0, true, {0, 0, false}},
      // Half of it still fits, and the rest of the total is what halving saves.
      {30'000, -46'000, true, {30'000, 23'000, true}},
      {30'000, -46'000, false, {30'000, 23'000, false}},
      {-5, -7, true, {0, 0, false}},
      // A gain is never capped, and doubling it always adds.
      {0, 25'050, true, {25'050, 50'100, true}},
      {0, 150, false, {150, 300, false}},
      {0, 2'000'000'000, true, {2'000'000'000, 2'147'483'647, true}},
      {kNoFloor, -7, true, {7, 3, true}},
  };
  for (const auto& [total, money, highValue, offer] : cases) {
    EXPECT_EQ(OfferOn(total, money, highValue), offer) << total << ' ' << money << ' ' << highValue;
  }
  EXPECT_EQ(OfferOn(30'000, -46'000, true).Difference(), 7'000);
  EXPECT_EQ(OfferOn(0, 25'050, true).Difference(), 25'050);
}

}  // namespace
