#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "local/cloud/local_document_store.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "sdk/cloud/document_values.h"
#include "support/same_moment.h"

/// What a test needs of its game for `ExpectABeatenClaimPaysOnce`.
struct ClaimRace {
  /// Makes this device's claim.
  std::function<void()> claim;
  std::function<void(double seconds)> play;
  std::function<void()> restart;
};

/// Another device's claim of the same reward, naming "tablet" at `claimant` inside the cloud document's `record`,
/// lands just before this device's claim leaves. This device shows the reward at once, gives it back once the store
/// names the tablet, and the cloud and the next start count it once: the tablet's payment, not this one's.
inline void ExpectABeatenClaimPaysOnce(local::LocalDocumentStore& store, const std::string& record,
                                       const std::string& claimant, const ClaimRace& game) {
  using kivra::UserCurrency;
  using kivra::UserData;
  constexpr int kCash = 102, kCoin = 103;
  const auto balance = [](int currency) { return UserCurrency::Get(currency)->Value(); };
  const double cash = balance(kCash), coins = balance(kCoin);
  AtTheSameMoment tablet(
      store, {"Users", UserData::UserId()},
      [&](const AtTheSameMoment::Fields& fields) { return fields.contains(record); },
      [&](AtTheSameMoment::Fields& fields) {
        sdk::SetField(fields[record], claimant.substr(record.size() + 1), "tablet");
      });
  game.claim();
  const double paidCash = balance(kCash) - cash, paidCoins = balance(kCoin) - coins;
  ASSERT_GT(paidCash + paidCoins, 0) << "paid at once";
  game.play(2);
  ASSERT_TRUE(tablet.Wrote());
  EXPECT_EQ(balance(kCash), cash);
  EXPECT_EQ(balance(kCoin), coins);
  const Json stored = store.Read({"Users", UserData::UserId()});
  EXPECT_EQ(sdk::FieldAt(stored, "Currencies.102").AsDouble(), cash + paidCash);
  EXPECT_EQ(sdk::FieldAt(stored, "Currencies.103").AsDouble(), coins + paidCoins);
  EXPECT_EQ(sdk::FieldAt(stored, claimant), Json("tablet"));
  game.restart();
  EXPECT_EQ(balance(kCash), cash + paidCash);
  EXPECT_EQ(balance(kCoin), coins + paidCoins);
}
