#pragma once

#include <memory>
#include <vector>

#include "playerdata/currency.h"

namespace kivra {

class InStorePackage;
class ShopItem;

/// What a buy would do to one balance: a gain, or a price when negative.
struct WalletChange {
  int currencyId = kNoId;
  double amount = 0;
};

/// The first currency that all these changes together would take past its limit; null when the wallet holds them.
std::shared_ptr<Currency> OverfilledBy(const std::vector<WalletChange>& changes);
/// The offer's price and goods.
std::vector<WalletChange> ChangesOf(const ShopItem& item);
/// The most that a purchase of the package grants in currencies.
std::vector<WalletChange> ChangesOf(const InStorePackage& package);

}  // namespace kivra
