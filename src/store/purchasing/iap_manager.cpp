/*
 * Starts the platform's store with the catalogue's products, sends purchases to it and has what it
 * delivers granted. Init hands the product list to the billing service, and OnInitialized keeps
 * the controller that the later calls work through. A purchase goes from DoPurchase to the store
 * and comes back through ProcessPurchase, which passes it to IAPPackageProcess and ends in
 * OnGranted or OnPurchaseFailed. Deliveries that nobody asked for in this run take the same way
 * in, so ProcessPurchase relies on the restore flag, the remembered transaction ids and the
 * waiting package to tell them apart.
 */
#include "store/purchasing/iap_manager.h"

#include "core/config/global_config.h"
#include "engine/platform/platform.h"
#include "engine/storage/storage_trouble.h"
#include "store/packages/user_store.h"
#include "store/purchasing/iap_package_process.h"
#include "store/wallet_changes.h"
#include "store/widgets/full_wallet.h"
#include "tracking/tracking_manager.h"

namespace kivra {
namespace {

using sdk::Product;
using sdk::ProductType;
using sdk::PurchaseProcessingResult;
using tracking::TrackingManager;

#ifdef _WIN32
// Init returns at once here, so the controller stays null, GetProduct finds nothing and DoPurchase
// stops at its error.
constexpr bool kPlatformHasStore = false;
#else
constexpr bool kPlatformHasStore = true;
#endif

void TellListeners(const std::function<void(IPurchaseListener&)>& tell) { Service<PurchaseListeners>().Tell(tell); }

// A package can be sold under two ids, and a delivery may carry either of them.
bool IsSoldAs(const IAPPackage& package, const std::string& productId) {
  return productId == package.ProductId() || productId == package.promotionProductId;
}

// A receipt is JSON with the store's name and a payload string. Apple's payload is taken as it is,
// while Google Play's must itself parse as JSON with a "json" field. A receipt that names another
// store is refused, even when both fields are there.
bool IsReadableReceipt(const std::string& text) {
  const Json receipt = Json::TryParse(text).value_or(nullptr);
  const Json* store = receipt.Find("Store");
  const Json* payload = receipt.Find("Payload");
  if (!store || !payload) {
    Log::Info("The product receipt does not contain enough information");
    return false;
  }
  if (!payload->IsString()) return false;
  if (*store != "GooglePlay") return *store == "AppleAppStore" || *store == "MacAppStore";

  if (Json::TryParse(payload->AsString()).value_or(nullptr).Find("json")) return true;
  Log::Info("The product receipt does not contain enough information, the 'json' field is missing");
  return false;
}

}  // namespace

// Starting

void IAPManager::Init() {
  if (!Enabled || !kPlatformHasStore) return;

  sdk::StoreConfiguration configuration;
  // The configured number is cast unchecked, so its values must match those of TestDialogs.
  configuration.testDialogs = static_cast<sdk::StoreConfiguration::TestDialogs>(GlobalConfig::Require().fakeStoreMode);
  configuration.promotionalPurchaseInterceptor = {this, &IAPManager::OnPromotionalPurchase};
  Log::Info("Setting Apple promotional purchase interceptor callback");

  const Records<IAPPackage> packages = IAPPackageAsset::Require().Packages();
  if (packages.empty()) return;
  for (const auto& package : packages) {
    // A package with both ids registers two products of the same type, and one without a promotion
    // registers a single product.
    for (const std::string& id : {package->ProductId(), package->promotionProductId}) {
      if (!id.empty()) configuration.AddProduct(id, package->type);
    }
  }

  try {
    Use<sdk::Billing>().Initialize(this, *this, std::move(configuration));
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

void IAPManager::OnInitialized(sdk::StoreController& controller, sdk::ExtensionProvider& extensions) {
  Log::Info("IAPManager Initialized");
  // The controller and the extensions are set before the calls below, which read the products
  // through them.
  storeController = controller;
  extensionProvider = extensions;
  initializationComplete = true;
  appleExtensions = extensions.Apple();
  googlePlayStoreExtensions = extensions.GooglePlay();
  appleExtensions->RegisterPurchaseDeferredListener({this, &IAPManager::OnDeferred});
  GetSubscriptionInfos();
  onInitialized.Raise();
  // These are reports of grants that reached the disk after their own run had stopped waiting for
  // the save.
  IAPPackageProcess::SendOwedReports();
  KeepOwnedProducts();
}

void IAPManager::KeepOwnedProducts() {
  // KeepOwned returns only the names of packages whose lasting stats it had to restore, not of
  // each owned product.
  for (std::string& package : UserStore::Ins()->KeepOwned(storeController->Products())) {
    StorageTrouble::Report(StorageTrouble::Kind::GivenBack, std::move(package));
  }
}

void IAPManager::OnInitializeFailed(sdk::InitializationFailureReason error) {
  Log::Error("Purchasing failed to initialize. Reason: {0}", EnumName(error));
}

void IAPManager::OnInitializeFailed(sdk::InitializationFailureReason error, const std::string& message) {
  Log::Error("Purchasing failed to initialize. Reason: {0} - {1}", EnumName(error), message);
}

void IAPManager::AddListener(PurchaseListeners::Entry listener) {
  Service<PurchaseListeners>().AddListener(std::move(listener));
}

void IAPManager::RemoveListener(const PurchaseListeners::Entry& listener) {
  Service<PurchaseListeners>().RemoveListener(listener);
}

const Product* IAPManager::GetProduct(const std::string& productId) const {
  if (!storeController) return nullptr;
  for (const Product& product : storeController->Products()) {
    if (product.definition.id == productId) return &product;
  }
  return nullptr;
}

// Buying

void IAPManager::DoPurchase(std::shared_ptr<InStorePackage> purchasePackage) {
  if (purchaseInProgress) return Log::Info("Please wait, purchase in progress");
  // What is paid for must be granted in full, so a wallet without room for it is told before the store charges.
  if (const auto full = OverfilledBy(ChangesOf(*purchasePackage))) return TellWalletIsFull(*full);
  // Kept before the store is asked, so that ProcessPurchase can match the delivery to this very
  // package.
  processingPackage = purchasePackage;
  DoPurchase(purchasePackage->AvailableProductId());
}

void IAPManager::DoPurchase(const std::string& productId) {
  if (!GetProduct(productId)) return Log::Error("No product has id {}", productId);
  // The flag is set and listeners hear of the beginning first, so an answer that comes during
  // InitiatePurchase finds the purchase already begun.
  purchaseInProgress = true;
  TellListeners(&IPurchaseListener::OnPurchaseBegin);
  storeController->InitiatePurchase(productId);
  TrackingManager::OnIAPPurchaseStart(productId);
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const Product& product) {
  Log::Info("ProcessPurchase: {}", product.definition.id);
  if (purchaseRestoring) {
    ++restoredTransactionCount;
    // The count covers each delivery of a restore, granted or not: one consumable and two
    // non-consumables make 3, though the consumable is completed here without a grant.
    if (product.definition.type != ProductType::NonConsumable) return PurchaseProcessingResult::Complete;
  }
  // The store may deliver a transaction again after its grant was saved; the remembered id keeps
  // it from being granted twice.
  if (UserStore::Ins()->HasGranted(product.transactionId)) return PurchaseProcessingResult::Complete;

  const bool wasAskedFor = processingPackage && IsSoldAs(*processingPackage->Detail(), product.definition.id);
  // Only a matching delivery takes the waiting package. If package A was asked for and an older
  // purchase of B arrives first, B goes on with a null package, to be looked up by its product id,
  // and A keeps waiting for its own delivery.
  purchasedPackage = wasAskedFor ? std::exchange(processingPackage, nullptr) : nullptr;
  purchasedProduct = product;
  // Both callbacks run before this call returns, which is why they may capture the product by
  // reference.
  return IAPPackageProcess::ProcessPurchase(
      product, purchasedPackage, [&](PurchaseProcessingResult answer) { OnGranted(product, answer); },
      [&](sdk::PurchaseFailureReason reason, const std::string& /*text*/) {
        OnPurchaseFailed(product, {product.definition.id, reason, "Unknown"});
      });
}

void IAPManager::OnGranted(const Product& product, PurchaseProcessingResult answer) {
  // Listeners told below no longer see a purchased product or package through the getters. The
  // parameter must therefore not refer to the purchasedProduct member, which is emptied here.
  purchasedProduct.reset();
  purchasedPackage.reset();
  TellListeners([&](IPurchaseListener& listener) { listener.OnPurchaseCompleted(product); });
  // Cleared after the listeners are told, so one that asks for another package from within its
  // callback is turned away as still in progress.
  purchaseInProgress = false;
  if (answer == PurchaseProcessingResult::Pending) storeController->ConfirmPendingPurchase(product);
  if (product.definition.type == ProductType::Subscription) GetSubscriptionInfos();
}

void IAPManager::OnPurchaseFailed(const Product& product, const sdk::PurchaseFailureDescription& description) {
  Log::Info("Purchase Failed: {0}|{1}|{2}", description.productId, EnumName(description.reason), description.message);
  TrackingManager::OnIAPPurchaseFailed(product.definition.id);
  TellListeners([&](IPurchaseListener& listener) { listener.OnPurchaseFailed(product, description.reason); });
  purchaseInProgress = false;
}

void IAPManager::OnPurchaseFailed(const Product& /*product*/, sdk::PurchaseFailureReason /*reason*/) {
  Log::Error("Should not be called");
}

// Apple's stores

void IAPManager::RestoreTransaction() {
  if (Platform::Kind() != PlatformKind::IOS) {
    return Log::Warning("{} is not a supported platform for the Codeless IAP restore button",
                        EnumName(Platform::Kind()));
  }
  // Both are reset before the request, since ProcessPurchase reads the flag and raises the count
  // for each delivery.
  restoredTransactionCount = 0;
  purchaseRestoring = true;
  TellListeners(&IPurchaseListener::OnRestorePurchaseBegin);
  // Ends through the usual path, so the flag is cleared and listeners that heard the beginning
  // also hear the failure.
  if (!appleExtensions) return OnTransactionsRestored(false, "The store has not started");
  appleExtensions->RestoreTransactions({this, &IAPManager::OnTransactionsRestored});
}

void IAPManager::OnTransactionsRestored(bool success, const std::string& message) {
  Log::Info("Transactions restored: {0} - {1} - {2}", success, message, restoredTransactionCount);
  purchaseRestoring = false;
  if (!success) return TellListeners(&IPurchaseListener::OnRestorePurchaseFailed);
  TellListeners([&](IPurchaseListener& listener) { listener.OnRestorePurchaseSuccess(restoredTransactionCount); });
}

void IAPManager::OnDeferred(const Product& product) { Log::Info("Purchase deferred: {}", product.definition.id); }

void IAPManager::OnPromotionalPurchase(const Product& product) {
  Log::Info("Attempted promotional purchase: {}", product.definition.id);
  // The intercepted purchase waits until the store is told to continue, which the routine does
  // after its delay.
  ContinuePromotionalPurchases();
}

Routine IAPManager::ContinuePromotionalPurchases() {
  Log::Info("Continuing promotional purchases in {} seconds", kPromotionalPurchaseDelay);
  co_await GameSeconds(kPromotionalPurchaseDelay);
  Log::Info("Continuing promotional purchases now");
  // The interceptor is registered in Init, before OnInitialized sets the extensions.
  if (appleExtensions) appleExtensions->ContinuePromotionalPurchases();
}

// Subscriptions

void IAPManager::OnAppFocus(bool focused) {
  // A subscription can be renewed or cancelled outside the app, so the list is read again on
  // return.
  if (focused && initializationComplete) GetSubscriptionInfos();
}

void IAPManager::GetSubscriptionInfos() {
  // Emptying the list invalidates the pointers that GetSubscriptionInfo gave out, so callers
  // should not keep one across a focus change or a subscription's grant.
  subscriptions.clear();
  if (!storeController) return;
  for (const Product& product : storeController->Products()) {
    const bool isSubscribed = product.receipt && product.definition.type == ProductType::Subscription;
    if (isSubscribed && IsReadableReceipt(*product.receipt)) {
      subscriptions.push_back(Use<sdk::Billing>().ReadSubscription(product));
    }
  }
}

const sdk::SubscriptionInfo* IAPManager::GetSubscriptionInfo(const std::string& productId) const {
  const auto found = std::ranges::find(subscriptions, productId, &sdk::SubscriptionInfo::productId);
  return found == subscriptions.end() ? nullptr : &*found;
}

void IAPManager::UpdateSubscription(const std::string& newProductId, const std::string& oldProductId) {
  Log::Info("Update Subscription from {} to {}", oldProductId, newProductId);
  const Product* oldProduct = GetProduct(oldProductId);
  const Product* newProduct = GetProduct(newProductId);
  // When both are unknown, the old id is the one logged.
  if (!oldProduct || !newProduct) return Log::Error("No product has id {}", oldProduct ? newProductId : oldProductId);

  // The old id is copied because the store may call back after this function has returned. The
  // change uses the id that the preparation hands over, not the one first asked for.
  const auto change = [this, oldProductId](const std::string& productInfo, const std::string& preparedProductId) {
    Log::Info("Current Production Info {}", productInfo);
    googlePlayStoreExtensions->UpgradeDowngradeSubscription(oldProductId, preparedProductId);
  };
  googlePlayStoreExtensions->PrepareSubscriptionChange(*oldProduct, *newProduct, {this, change});
}

}  // namespace kivra
