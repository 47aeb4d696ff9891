#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "local/billing/transaction_ledger.h"
#include "sdk/billing/billing.h"

namespace local {

/// Asks the player whether to buy.
class PurchaseSheet {
 public:
  virtual ~PurchaseSheet() = default;
  /// Answers once.
  virtual void Ask(const sdk::Product& product, Callback<bool> onAnswer) = 0;
};

/// A store that charges nothing. It knows every product whose id begins with "quendel.".
class LocalBilling final : public sdk::Billing,
                           public sdk::StoreController,
                           public sdk::ExtensionProvider,
                           public sdk::AppleExtensions,
                           public sdk::GooglePlayStoreExtensions {
 public:
  /// Provides `sdk::Billing`, with its transactions in `folder`, and `LocalBilling` for the controls below.
  static void Install(const std::filesystem::path& folder, std::unique_ptr<PurchaseSheet> sheet);
  LocalBilling(const std::filesystem::path& folder, std::unique_ptr<PurchaseSheet> sheet);

  std::optional<sdk::InitializationFailureReason> initializationFailure;
  /// How the next purchase fails once the player has agreed to it.
  std::optional<sdk::PurchaseFailureReason> nextFailure;
  /// The next purchase waits for somebody's approval: it is delivered at the next start.
  bool deferNextPurchase = false;
  bool restoreSucceeds = true;

  /// As if the player had tapped the product on the store's own page.
  void StartPromotionalPurchase(const std::string& productId);
  int OpenTransactionCount() const;

  void Initialize(Owner owner, sdk::StoreListener& storeListener, sdk::StoreConfiguration configuration) override;
  sdk::SubscriptionInfo ReadSubscription(const sdk::Product& product) const override;

  const std::vector<sdk::Product>& Products() const override { return products; }
  void InitiatePurchase(const std::string& productId) override { Sell(productId, {}); }
  void ConfirmPendingPurchase(const sdk::Product& product) override { Finish(product.transactionId); }

  sdk::AppleExtensions& Apple() override { return *this; }
  void RegisterPurchaseDeferredListener(sdk::ProductCallback callback) override { onDeferred = std::move(callback); }
  void RestoreTransactions(Callback<bool, const std::string&> onRestored) override;
  void ContinuePromotionalPurchases() override;

  sdk::GooglePlayStoreExtensions& GooglePlay() override { return *this; }
  void PrepareSubscriptionChange(const sdk::Product& oldProduct, const sdk::Product& newProduct,
                                 OnChangePrepared onPrepared) override;
  void UpgradeDowngradeSubscription(const std::string& oldProductId, const std::string& newProductId) override {
    Sell(newProductId, oldProductId);
  }

 private:
  using Transaction = TransactionLedger::Transaction;

  /// In the next frame, if the listener is still there.
  Routine Later(std::function<void()> answer);
  void Connect();
  const sdk::Product* Find(const std::string& productId) const;
  void UpdateReceipts();

  void Sell(const std::string& productId, const std::string& replacedProductId);
  void Charge(const sdk::Product& product, const std::string& replacedProductId);
  void Fail(const sdk::Product& product, sdk::PurchaseFailureReason reason);
  void Deliver(const Transaction& transaction);
  void Finish(const std::string& transactionId);

  TransactionLedger ledger;
  std::unique_ptr<PurchaseSheet> sheet;
  bool asking = false;

  Owner listenerOwner;
  sdk::StoreListener* listener = nullptr;
  std::vector<sdk::Product> products;
  sdk::ProductCallback onDeferred;
  sdk::ProductCallback onPromotionalPurchase;
  std::vector<std::string> heldPromotions;
};

}  // namespace local
