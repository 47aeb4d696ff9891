#pragma once

#include <string>
#include <vector>

#include "engine/base/signal.h"
#include "sdk/billing/product.h"
#include "sdk/billing/purchase_failure_reason.h"

namespace sdk {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

/// A pending transaction stays open until it is confirmed, and is delivered again at the next start.
enum class PurchaseProcessingResult { Complete, Pending };

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

struct SubscriptionInfo {
  std::string productId;
  std::string transactionId;
};

using ProductCallback = engine::Callback<const Product&>;

class StoreController : public virtual engine::Object {
 public:
  /// The registered products that the store knows.
  virtual const std::vector<Product>& Products() const = 0;
  virtual void InitiatePurchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class AppleExtensions : public virtual engine::Object {
 public:
  virtual void RegisterPurchaseDeferredListener(ProductCallback onDeferred) = 0;
  /// Delivers what the player owns once more, then answers with success and a message.
  virtual void RestoreTransactions(engine::Callback<bool, const std::string&> onRestored) = 0;
  virtual void ContinuePromotionalPurchases() = 0;
};

class GooglePlayStoreExtensions : public virtual engine::Object {
 public:
  /// Answers with a description of the running subscription and the new product's id.
  using OnChangePrepared = engine::Callback<const std::string&, const std::string&>;

  virtual void PrepareSubscriptionChange(const Product& oldProduct, const Product& newProduct,
                                         OnChangePrepared onPrepared) = 0;
  virtual void UpgradeDowngradeSubscription(const std::string& oldProductId, const std::string& newProductId) = 0;
};

class ExtensionProvider : public virtual engine::Object {
 public:
  virtual AppleExtensions& Apple() = 0;
  virtual GooglePlayStoreExtensions& GooglePlay() = 0;
};

/// What the store calls, on the main thread and never inside the call that asked.
class StoreListener {
 public:
  virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason error, const std::string& message) = 0;
  /// The product has been paid for.
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) = 0;
  /// The older form, which stores no longer use.
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;

 protected:
  ~StoreListener() = default;
};

struct StoreConfiguration {
  /// Which dialogs a test store shows.
  enum class TestDialogs { Default, StandardUser, DeveloperUser };

  TestDialogs testDialogs = TestDialogs::Default;
  std::vector<ProductDefinition> products;
  /// Holds back a purchase that began on Apple's store page, until `ContinuePromotionalPurchases`.
  ProductCallback promotionalPurchaseInterceptor;

  void AddProduct(const std::string& id, ProductType type) { products.push_back({id, id, type}); }
};

/// The platform's store billing.
class Billing {
 public:
  virtual ~Billing() = default;

  /// `listener` is called for as long as `owner` lives. May throw.
  virtual void Initialize(engine::Owner owner, StoreListener& listener, StoreConfiguration configuration) = 0;
  /// For a subscription with a receipt.
  virtual SubscriptionInfo ReadSubscription(const Product& product) const = 0;
};

}  // namespace sdk
