#include "definitions/properties/user_property_asset.h"
#include "playerdata/local_data.h"
#include "playerdata/user_data.h"
#include "store/packages/user_store.h"

namespace kivra {

std::vector<std::string> UserStore::KeepLastingStats() {
  std::vector<std::string> given;
  for (const auto& [detailId, package] : datas) {
    if (package->PurchaseCount() == 0 || package->Detail()->type != sdk::ProductType::NonConsumable) continue;
    bool restored = false;
    for (const auto& reward : package->RewardDetail()->stats) {
      const auto definition = UserPropertyAsset::Require().FindStat(reward->contentId);
      if (reward->applyType != ApplyType::Override || !definition) continue;
      // Only a stat where a new profile starts it: one that has moved on since the purchase is the player's own.
      const StatValue now = UserData::Stat(reward->contentId);
      if (now != definition->initValue.ConvertedTo(now.Type())) continue;
      restored |= now != reward->ApplyTo(now) && UserData::SetStat(reward->contentId, reward->ApplyTo(now));
    }
    if (restored) given.push_back(package->Detail()->displayName);
  }
  if (!given.empty()) UserData::Ins()->Save();
  return given;
}

std::vector<std::string> UserStore::KeepOwned(const std::vector<sdk::Product>& products) {
  std::vector<std::string> given;
  LocalData::SaveTogether([&] {
    const int counted = totalBuy;
    bool recounted = false;
    for (const sdk::Product& product : products) {
      const bool owned = product.receipt && product.definition.type == sdk::ProductType::NonConsumable;
      // An open payment is still to be delivered, whenever the store gets to it, and granted in full then.
      if (!owned || product.transactionOpen || product.transactionId.empty() || HasGranted(product.transactionId)) {
        continue;
      }
      const auto definition = IAPPackageAsset::Require().Find(product.definition.id);
      if (!definition) continue;
      const auto package = Contains(definition->id) ? Find(definition->id) : AddUnlisted(*definition);
      if (!package) continue;
      Log::Info("The store lists {0} as the player's, so it is counted again", definition->name);
      // Amounts are never given again, and a record that counts the purchase already has only lost the id.
      if (package->PurchaseCount() == 0) {
        UpdateBuyPackage(package);
        recounted = true;
      }
      RememberGranted(product.transactionId);
    }
    // With the cloud copy on, the count of all grants came from the cloud, which every device of the account adds
    // its grants to, these purchases among them: it is what the packages count where that is more, and counts none of
    // them twice.
    if (const auto remote = RemoteData(); recounted && remote) {
      int packages = 0;
      for (const auto& [detailId, package] : datas) packages += package->PurchaseCount();
      totalBuy = std::max(counted, packages);
      QueueTotalPurchase(*remote);
    }
    given = KeepLastingStats();
  });
  return given;
}

}  // namespace kivra
