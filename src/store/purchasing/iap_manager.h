#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/purchase_listener.h"
#include "core/singleton.h"
#include "sdk/billing/billing.h"

namespace kivra {

class InStorePackage;

/// Sells the catalogue's packages through the platform's store, one at a time, and grants what the store delivers.
class IAPManager final : public SingletonMono<IAPManager>, public sdk::StoreListener {
 public:
  static constexpr float kPromotionalPurchaseDelay = 5;

  /// `Init` does nothing while it is off.
  bool Enabled = true;
  /// The callers' own count.
  int RestoredTransactionSuccess = 0;
  /// The store's products are known.
  Signal<> onInitialized;

  /// Registers the catalogue's products and starts the store. There is no second try.
  void Init();
  bool InitializationComplete() const { return initializationComplete; }

  void AddListener(PurchaseListeners::Entry listener);
  void RemoveListener(const PurchaseListeners::Entry& listener);

  /// Buys the package's available product, unless a purchase is running.
  void DoPurchase(std::shared_ptr<InStorePackage> purchasePackage);
  void DoPurchase(const std::string& productId);
  /// On Apple's platforms only.
  void RestoreTransaction();

  /// Null while the store is not ready, and for an id that it does not know.
  const sdk::Product* GetProduct(const std::string& productId) const;
  const sdk::SubscriptionInfo* GetSubscriptionInfo(const std::string& productId) const;
  /// Reads the subscriptions' receipts again.
  void GetSubscriptionInfos();
  void UpdateSubscription(const std::string& newProductId, const std::string& oldProductId);

  Ref<sdk::StoreController> StoreController() const { return storeController; }
  Ref<sdk::ExtensionProvider> ExtensionProvider() const { return extensionProvider; }
  Ref<sdk::AppleExtensions> AppleExtensions() const { return appleExtensions; }
  Ref<sdk::GooglePlayStoreExtensions> GooglePlayStoreExtensions() const { return googlePlayStoreExtensions; }
  bool PurchaseRestoring() const { return purchaseRestoring; }
  int RestoredTransactionCount() const { return restoredTransactionCount; }
  // What is being granted.
  const std::optional<sdk::Product>& PurchasedProduct() const { return purchasedProduct; }
  const std::shared_ptr<InStorePackage>& PurchasedPackage() const { return purchasedPackage; }

  void OnAppFocus(bool focused) override;

  void OnInitialized(sdk::StoreController& controller, sdk::ExtensionProvider& extensions) override;
  void OnInitializeFailed(sdk::InitializationFailureReason error) override;
  void OnInitializeFailed(sdk::InitializationFailureReason error, const std::string& message) override;
  sdk::PurchaseProcessingResult ProcessPurchase(const sdk::Product& product) override;
  void OnPurchaseFailed(const sdk::Product& product, const sdk::PurchaseFailureDescription& description) override;
  void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override;

 private:
  void OnGranted(const sdk::Product& product, sdk::PurchaseProcessingResult answer);
  void KeepOwnedProducts();
  void OnTransactionsRestored(bool success, const std::string& message);
  void OnDeferred(const sdk::Product& product);
  void OnPromotionalPurchase(const sdk::Product& product);
  Routine ContinuePromotionalPurchases();

  Ref<sdk::StoreController> storeController;
  Ref<sdk::ExtensionProvider> extensionProvider;
  Ref<sdk::AppleExtensions> appleExtensions;
  Ref<sdk::GooglePlayStoreExtensions> googlePlayStoreExtensions;
  bool initializationComplete = false;
  bool purchaseRestoring = false;
  bool purchaseInProgress = false;
  int restoredTransactionCount = 0;
  std::optional<sdk::Product> purchasedProduct;
  std::shared_ptr<InStorePackage> purchasedPackage;
  /// Of the last `DoPurchase`. A failed purchase leaves it here.
  std::shared_ptr<InStorePackage> processingPackage;
  std::vector<sdk::SubscriptionInfo> subscriptions;
};

}  // namespace kivra
