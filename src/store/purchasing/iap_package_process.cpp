#include "store/purchasing/iap_package_process.h"

#include "playerdata/reward_consumer.h"
#include "store/packages/user_store.h"
#include "tracking/tracking_manager.h"

namespace kivra::IAPPackageProcess {
namespace {

using sdk::PurchaseProcessingResult;
using tracking::TrackingManager;

/// The player's package of the product, or a new record of it when the player is not offered it now: a refresh of its
/// group may have taken it off the shelf after it was paid for. Null, after `onFailed`, when the catalogue does not
/// sell the product.
std::shared_ptr<InStorePackage> PackageToGrant(const sdk::Product& product, std::shared_ptr<InStorePackage> given,
                                               const OnFailed& onFailed) {
  const std::string& productId = product.definition.id;
  const auto definition = IAPPackageAsset::Require().Find(given ? given->AvailableProductId() : productId);
  if (!definition) {
    onFailed(sdk::PurchaseFailureReason::ProductUnavailable,
             Format("Can not find package with product id {0} in IAPPackageAsset", productId));
    return nullptr;
  }
  if (given) return given;
  if (auto found = UserStore::Ins()->Find(definition->id)) return found;

  Log::Info("{0} is not offered now, so it is granted as the catalogue defines it", definition->name);
  if (auto unlisted = UserStore::Ins()->AddUnlisted(*definition)) return unlisted;
  auto unlisted = std::make_shared<InStorePackage>(*definition);
  unlisted->OnLoadProductId();
  return unlisted;
}

OwedReport ReportOf(const sdk::Product& product, const InStorePackage& package) {
  return {.price = product.metadata.localizedPrice,
          .currency = product.metadata.isoCurrencyCode,
          .productId = product.definition.id,
          .rewardId = package.RewardId()};
}

}  // namespace

PurchaseProcessingResult ProcessPurchase(const sdk::Product& purchasedProduct,
                                         std::shared_ptr<InStorePackage> inStorePackage, const OnSuccessed& onSuccessed,
                                         const OnFailed& onFailed) {
  Log::Info("IAPConsumer ProcessPurchase(PurchaseEventArgs {})", purchasedProduct.definition.id);
  const auto package = PackageToGrant(purchasedProduct, std::move(inStorePackage), onFailed);
  if (!package) return PurchaseProcessingResult::Pending;

  const bool saved = LocalData::SaveTogether([&] {
    ConsumeProduct(purchasedProduct, package, onFailed);
    UserStore::Ins()->RememberGranted(purchasedProduct.transactionId);
    UserStore::Ins()->OweReport(ReportOf(purchasedProduct, *package));
  });
  // A grant that is not on the disk is delivered and granted again at the next start; one that reaches it later, with
  // the autosave, has its report sent at the next start.
  if (saved) SendOwedReports();
  onSuccessed(PurchaseProcessingResult::Complete);
  return saved ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

void SendTrackingPurchasing(const sdk::Product& product, const InStorePackage& inStorePackage) {
  const OwedReport report = ReportOf(product, inStorePackage);
  TrackingManager::OnIAPPurchased(report.price, report.currency, 1, report.productId, report.rewardId);
}

void SendOwedReports() {
  const Ref<UserStore> store = UserStore::Ins();
  for (const OwedReport& report : store->OwedReports()) {
    TrackingManager::OnIAPPurchased(report.price, report.currency, 1, report.productId, report.rewardId);
  }
  store->ForgetOwedReports();
}

bool ConsumeProduct(const sdk::Product& product, std::shared_ptr<InStorePackage> inStorePackage,
                    const OnFailed& onFailed) {
  const auto package = PackageToGrant(product, std::move(inStorePackage), onFailed);
  if (package) ConsumePackage(product.definition.id, package, product.definition.type);
  return package != nullptr;
}

void ConsumePackage(const std::string& productId, std::shared_ptr<InStorePackage> inStorePackage,
                    sdk::ProductType type) {
  const std::shared_ptr<IAPPackage>& definition = inStorePackage->Detail();
  Log::Info("{0} Package: {1} - {2}", EnumName(type), definition->name, definition->ProductId());

  const int multiplier = inStorePackage->DoublesNextBuy() ? 2 : 1;
  LocalData::SaveTogether([&] {
    RewardConsumer::ConsumeIAPPackage(productId, definition, *inStorePackage->RewardDetail(), multiplier);
    UserStore::Ins()->UpdateBuyPackage(inStorePackage);
  });
  if (UserStore::Ins()->TotalBuy() == 1) TrackingManager::OnFirstIAPPurchased();
}

}  // namespace kivra::IAPPackageProcess
