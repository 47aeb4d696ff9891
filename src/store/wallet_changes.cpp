/*
 * Works out what a buy does to the player's balances and whether they can take it.
 */
#include "store/wallet_changes.h"

#include "playerdata/user_currency.h"
#include "store/packages/in_store_package.h"
#include "store/shops/shop_item.h"

namespace kivra {

std::shared_ptr<Currency> OverfilledBy(const std::vector<WalletChange>& changes) {
  // Summed before comparing, since a price can make room for a gain in the same currency: -30 and
  // +100 come to 70, which fits a room of 80. A currency that the lookup does not find is passed
  // over.
  std::map<int, double> totals;
  for (const auto& [currencyId, amount] : changes) totals[currencyId] += amount;
  for (const auto& [currencyId, total] : totals) {
    auto currency = UserCurrency::Get(currencyId);
    if (currency && total > currency->Room()) return currency;
  }
  return nullptr;
}

std::vector<WalletChange> ChangesOf(const ShopItem& item) {
  std::vector<WalletChange> changes;
  if (const PriceConfig& price = item.Price(); price.value >= 1) {
    changes.push_back({price.currencyId, -static_cast<double>(price.value)});
  }
  if (item.Detail()->type == ShopItemType::Currency)
    changes.push_back({item.ContentId(), static_cast<double>(item.ContentValue())});
  return changes;
}

std::vector<WalletChange> ChangesOf(const InStorePackage& package) {
  // A doubled buy counts twice the highest amount: a maximum of 50 becomes 100.
  const int multiplier = package.DoublesNextBuy() ? 2 : 1;
  std::vector<WalletChange> changes;
  for (const auto& reward : package.RewardDetail()->currencies) {
    changes.push_back({reward->contentId, static_cast<double>(reward->amount.max) * multiplier});
  }
  return changes;
}

}  // namespace kivra
