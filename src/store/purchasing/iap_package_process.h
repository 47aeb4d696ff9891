#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/billing/billing.h"

namespace kivra {

class InStorePackage;

/// The grant of what was bought. Where the package may be null, the player's package of that product is meant.
namespace IAPPackageProcess {

using OnSuccessed = std::function<void(sdk::PurchaseProcessingResult)>;
using OnFailed = std::function<void(sdk::PurchaseFailureReason, const std::string&)>;

/// Grants, and once the grant is on the disk reports the revenue; until then the transaction stays pending.
sdk::PurchaseProcessingResult ProcessPurchase(const sdk::Product& purchasedProduct,
                                              std::shared_ptr<InStorePackage> inStorePackage,
                                              const OnSuccessed& onSuccessed, const OnFailed& onFailed);
void SendTrackingPurchasing(const sdk::Product& product, const InStorePackage& inStorePackage);
/// The revenue reports of grants that are on the disk but have not gone out: a grant and its report are saved together.
void SendOwedReports();
/// False, after `onFailed`, when the catalogue does not sell the product.
bool ConsumeProduct(const sdk::Product& product, std::shared_ptr<InStorePackage> inStorePackage,
                    const OnFailed& onFailed);
/// Gives the rewards and counts the purchase, in one save.
void ConsumePackage(const std::string& productId, std::shared_ptr<InStorePackage> inStorePackage,
                    sdk::ProductType type);

}  // namespace IAPPackageProcess
}  // namespace kivra
