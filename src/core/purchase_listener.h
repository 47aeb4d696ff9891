#pragma once

#include <functional>
#include <vector>

#include "engine/prelude.h"
#include "sdk/billing/purchase_failure_reason.h"

namespace sdk {
struct Product;
}

namespace kivra {

/// Hears each step of a purchase or a restore. The class that implements it is an `Object` too.
class IPurchaseListener {
 public:
  /// A purchase was accepted and is about to go to the store.
  virtual void OnPurchaseBegin() {}
  virtual void OnPurchaseFailed(const sdk::Product& /*product*/, sdk::PurchaseFailureReason /*reason*/) {}
  /// The product was granted. One that the store delivers again at start comes without a begin.
  virtual void OnPurchaseCompleted(const sdk::Product& /*product*/) {}
  virtual void OnRestorePurchaseBegin() {}
  virtual void OnRestorePurchaseFailed() {}
  virtual void OnRestorePurchaseSuccess(int /*restoredTransactionCount*/) {}

 protected:
  ~IPurchaseListener() = default;
};

/// The purchase manager's listeners, kept here so that layers below the store can join: `Service<PurchaseListeners>()`.
class PurchaseListeners {
 public:
  /// A listener together with its lifetime. Pass `this`.
  struct Entry {
    template <std::derived_from<IPurchaseListener> T>
    Entry(T* listener) : listener(listener), owner(listener) {}
    bool operator==(const Entry&) const = default;

    IPurchaseListener* listener;
    Owner owner;
  };

  /// A listener that is added twice is told twice.
  void AddListener(Entry listener);
  /// Removes its first occurrence.
  void RemoveListener(const Entry& listener);
  /// Tells those that are listening now, in the order they were added. They may add and remove listeners meanwhile.
  void Tell(const std::function<void(IPurchaseListener&)>& tell) const;

 private:
  std::vector<Entry> listeners;
};

}  // namespace kivra
