#include "local/billing/local_billing.h"

#include "engine/platform/platform.h"

namespace local {
namespace {

using sdk::Product;
using sdk::PurchaseFailureReason;

constexpr std::string_view kProductPrefix = "quendel.";
constexpr std::string_view kUsualPrice = "0.99";
constexpr std::pair<std::string_view, std::string_view> kPrices[] = {
    {"quendel.vip", "4.99"},      {"quendel.cash.medium", "4.49"},  {"quendel.cash.large", "7.99"},
    {"quendel.boosters", "1.99"}, {"quendel.keys", "2.99"},         {"quendel.pass", "6.99"},
    {"quendel.starter", "3.99"},  {"quendel.starter.sale", "1.99"},
};

sdk::ProductMetadata PriceOf(std::string_view productId) {
  std::string price(kUsualPrice);
  for (const auto& [id, listed] : kPrices) {
    if (id == productId) price = listed;
  }
  return {.localizedPriceString = "$" + price, .isoCurrencyCode = "USD", .localizedPrice = price};
}

Product PaidFor(Product product, const TransactionLedger::Transaction& transaction) {
  const bool apple = Platform::Kind() == PlatformKind::IOS;
  const std::string order = Json(Json::Map{{"orderId", transaction.id}, {"productId", product.definition.id}}).Dump();
  const Json receipt = Json::Map{{"Store", apple ? "AppleAppStore" : "GooglePlay"},
                                 {"TransactionID", transaction.id},
                                 {"Payload", apple ? order : Json(Json::Map{{"json", order}}).Dump()}};
  product.receipt = receipt.Dump();
  product.transactionId = transaction.id;
  product.transactionOpen = transaction.open;
  return product;
}

}  // namespace

void LocalBilling::Install(const std::filesystem::path& folder, std::unique_ptr<PurchaseSheet> sheet) {
  const auto billing = std::make_shared<LocalBilling>(folder, std::move(sheet));
  Provide<sdk::Billing>(billing);
  Provide<LocalBilling>(billing);
}

LocalBilling::LocalBilling(const std::filesystem::path& folder, std::unique_ptr<PurchaseSheet> sheet)
    : ledger(folder / "transactions.json"), sheet(std::move(sheet)) {}

Routine LocalBilling::Later(std::function<void()> answer) {
  co_await NextFrame();
  if (listenerOwner.IsAlive()) answer();
}

// Products

void LocalBilling::Initialize(Owner owner, sdk::StoreListener& storeListener, sdk::StoreConfiguration configuration) {
  listenerOwner = std::move(owner);
  listener = &storeListener;
  onPromotionalPurchase = configuration.promotionalPurchaseInterceptor;
  for (const sdk::ProductDefinition& definition : configuration.products) {
    if (!definition.id.starts_with(kProductPrefix) || Find(definition.id)) continue;
    products.push_back({definition, PriceOf(definition.id), {}, {}});
  }
  UpdateReceipts();
  Later([this] { Connect(); });
}

void LocalBilling::Connect() {
  if (initializationFailure) return listener->OnInitializeFailed(*initializationFailure, "The test store is closed");
  if (products.empty()) return listener->OnInitializeFailed(sdk::InitializationFailureReason::NoProductsAvailable);

  listener->OnInitialized(*this, *this);
  for (const Transaction& transaction : std::vector(ledger.Transactions())) {
    if (transaction.open) Deliver(transaction);
  }
}

const Product* LocalBilling::Find(const std::string& productId) const {
  const auto found = std::ranges::find(products, productId, [](const Product& each) { return each.definition.id; });
  return found == products.end() ? nullptr : &*found;
}

void LocalBilling::UpdateReceipts() {
  for (Product& product : products) {
    product.receipt.reset();
    product.transactionId.clear();
    product.transactionOpen = false;
    for (const Transaction& transaction : ledger.Transactions()) {
      if (transaction.productId == product.definition.id) product = PaidFor(product, transaction);
    }
  }
}

// Purchases

void LocalBilling::Sell(const std::string& productId, const std::string& replacedProductId) {
  const Product* known = Find(productId);
  if (!known) return Fail({{productId, productId}, {}, {}, {}}, PurchaseFailureReason::ProductUnavailable);
  if (std::exchange(asking, true)) return Fail(*known, PurchaseFailureReason::ExistingPurchasePending);

  const auto onAnswer = [this, product = *known, replacedProductId](bool agreed) {
    asking = false;
    if (!agreed) return Fail(product, PurchaseFailureReason::UserCancelled);
    if (const auto failure = std::exchange(nextFailure, std::nullopt)) return Fail(product, *failure);
    Charge(product, replacedProductId);
  };
  sheet->Ask(*known, {this, onAnswer});
}

void LocalBilling::Charge(const Product& product, const std::string& replacedProductId) {
  if (!replacedProductId.empty()) ledger.Revoke(replacedProductId);
  const bool lasting = product.definition.type != sdk::ProductType::Consumable;
  const Transaction transaction = ledger.Open(product.definition.id, lasting);
  UpdateReceipts();

  if (std::exchange(deferNextPurchase, false)) {
    Later([this, product] { onDeferred(product); });
  } else {
    Later([this, transaction] { Deliver(transaction); });
  }
}

void LocalBilling::Fail(const Product& product, PurchaseFailureReason reason) {
  Later(
      [this, product, reason] { listener->OnPurchaseFailed(product, {product.definition.id, reason, "Test store"}); });
}

void LocalBilling::Deliver(const Transaction& transaction) {
  const Product* product = Find(transaction.productId);
  if (!product) return;
  const auto answer = listener->ProcessPurchase(PaidFor(*product, transaction));
  if (answer == sdk::PurchaseProcessingResult::Complete) Finish(transaction.id);
}

void LocalBilling::Finish(const std::string& transactionId) {
  ledger.Finish(transactionId);
  UpdateReceipts();
}

int LocalBilling::OpenTransactionCount() const {
  return static_cast<int>(std::ranges::count_if(ledger.Transactions(), &Transaction::open));
}

// Restores, promotions and subscriptions

void LocalBilling::RestoreTransactions(Callback<bool, const std::string&> onRestored) {
  Later([this, onRestored] {
    if (!restoreSucceeds) return onRestored(false, "The test store is closed");
    for (const Transaction& owned : std::vector(ledger.Transactions())) {
      if (!owned.open) Deliver(ledger.Open(owned.productId, /*lasting=*/true));
    }
    onRestored(true, "");
  });
}

void LocalBilling::StartPromotionalPurchase(const std::string& productId) {
  const Product* product = Find(productId);
  if (!product || !onPromotionalPurchase) return InitiatePurchase(productId);
  heldPromotions.push_back(productId);
  onPromotionalPurchase(*product);
}

void LocalBilling::ContinuePromotionalPurchases() {
  for (const std::string& productId : std::exchange(heldPromotions, {})) InitiatePurchase(productId);
}

sdk::SubscriptionInfo LocalBilling::ReadSubscription(const Product& product) const {
  return {product.definition.id, product.transactionId};
}

void LocalBilling::PrepareSubscriptionChange(const Product& oldProduct, const Product& newProduct,
                                             OnChangePrepared onPrepared) {
  Later(
      [info = oldProduct.receipt.value_or("{}"), id = newProduct.definition.id, onPrepared] { onPrepared(info, id); });
}

}  // namespace local
