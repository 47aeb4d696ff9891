#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/observer_provider.h"
#include "core/singleton.h"
#include "features/collect/collect_request.h"

struct ConsumedReward;

namespace kivra {

class ChestKey;
class Item;

/// Turns the player's gains into requests, and keeps each until a counter on the screen takes it.
class CollectingManager final : public SingletonMono<CollectingManager> {
 public:
  /// While false nothing flies, and counters show gains at once.
  bool AllowCollect = true;

  /// Starts to listen to the wallet and the inventory.
  void Init();

  void AddRequest(std::shared_ptr<CollectRequest> request, bool notify);
  /// Grows the request that waits for the same currency, if there is one.
  void AddRequest(std::shared_ptr<CollectCurrency> request, bool notify);
  /// Takes chest keys only, and notifies nobody.
  void AddRequest(const ConsumedReward& consumedReward);

  // What waits, in the order it came. With `andRemove` it waits no longer.
  Records<CollectRequest> Find(CollectType type, bool andRemove);
  std::shared_ptr<CollectRequest> FindCurrency(int currencyId, bool andRemove);
  Records<CollectRequest> FindItems(int definitionId, bool andRemove);
  /// The first of the stat's.
  std::shared_ptr<CollectRequest> FindStat(int statId, bool andRemove);

  void RemoveCurrency(int currencyId) { FindCurrency(currencyId, /*andRemove=*/true); }
  void RemoveItems(int definitionId) { FindItems(definitionId, /*andRemove=*/true); }
  /// All of the stat's.
  void RemoveStat(int statId);

  /// Gains may fly although popups are queued.
  bool AllowPopupCollect() const { return !allowFlags.empty() && allowFlags.back(); }
  static void PushAllowPopup() { Ins()->allowFlags.push_back(true); }
  /// Throws without a push to undo.
  static void PopAllowPopup();

  // The gains of an ignored currency make no request.
  void AddIgnoredCurrency(int currencyId) { ignoreCurrencies.insert(currencyId); }
  void RemoveIgnoredCurrency(int currencyId) { ignoreCurrencies.erase(currencyId); }

  void Notify(CollectType type);
  void NotifyAll();
  /// The observer is notified at once, so that it plays what waits already.
  void Subcribe(const ObserverRef& observer, CollectType type);
  void Unsubcribe(const ObserverRef& observer) { provider.Unsubscribe(observer); }

 private:
  void OnCurrencyAdded(Currency& currency);
  void OnItemAdded(Item& item, int amount);
  void OnChestKeyUpdated(ChestKey& key, int amount);

  std::map<CollectType, Records<CollectRequest>> requests;
  std::vector<bool> allowFlags;
  std::set<int> ignoreCurrencies;
  ObserverProvider<CollectingManager> provider;
};

}  // namespace kivra
