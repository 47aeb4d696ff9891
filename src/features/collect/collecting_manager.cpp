/*
 * Holds gains until a counter is ready to show them. The signals of the player's currencies, items
 * and chest keys become requests, kept in one list for each `CollectType`, and observers of that
 * type are then notified. The requests do not travel with the notification: an observer comes back
 * through the `Find` methods and removes what it is going to play. Gains of one currency are
 * merged, while the other kinds queue up one by one.
 */
#include "features/collect/collecting_manager.h"

#include "definitions/catalogues/chest_asset.h"
#include "playerdata/consumed_rewards.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_inventory.h"
#include "ui/widgets/currency.h"

namespace kivra {
namespace {

// Subscribing and notifying both build their scope here, which keeps the two in agreement.
Scopes ScopeOf(CollectType type) { return {std::string(EnumName(type))}; }

/// A test for the requests of class `Request` whose `field` holds `id`.
template <class Request, class Id>
auto With(Id Request::* field, int id) {
  // The field and the id are captured by value, as the test outlives this call. A request of
  // another class simply does not match.
  return [=](const std::shared_ptr<CollectRequest>& each) {
    const auto* request = dynamic_cast<const Request*>(each.get());
    return request && request->*field == id;
  };
}

template <class Test>
std::shared_ptr<CollectRequest> First(Records<CollectRequest>& waiting, Test test, bool andRemove) {
  return andRemove ? ListExt::Remove(waiting, test) : ListExt::Find(waiting, test);
}

}  // namespace

// Gains

void CollectingManager::Init() {
  UserCurrency::Ins()->OnCurrencyAdded.Connect(this, &CollectingManager::OnCurrencyAdded);
  UserInventory::Ins()->onItemAdded.Connect(this, &CollectingManager::OnItemAdded);
  UserInventory::Ins()->OnChestKeyUpdated.Connect(this, &CollectingManager::OnChestKeyUpdated);
  *UICurrency::allowCollect = [] { return Existing() && Existing()->AllowCollect; };
}

void CollectingManager::OnCurrencyAdded(Currency& currency) {
  if (currency.Modifier() <= 0 || ignoreCurrencies.contains(currency.Id())) return;
  // The pointer's static type picks the overload that merges. Passed as a
  // `shared_ptr<CollectRequest>`, the gain would become a second entry, and `FindCurrency` takes
  // out one at a time.
  AddRequest(std::make_shared<CollectCurrency>(currency, Saturate<std::int64_t>(currency.Modifier())), /*notify=*/true);
}

void CollectingManager::OnItemAdded(Item& item, int amount) {
  ItemDetail& detail = *item.Detail();
  const Ref<Node> view = detail.UITemplate();
  AddRequest(
      std::make_shared<CollectItem>(detail.definitionId, amount, detail.icon, view ? view->Source() : Template()),
      /*notify=*/true);
}

void CollectingManager::OnChestKeyUpdated(ChestKey& key, int amount) {
  if (amount <= 0) return;
  const Sprite icon = FieldOf(key.ChestDetail(), &ChestDetail::keyIcon);
  AddRequest(std::make_shared<CollectRequest>(CollectType::ChestKey, amount, icon), /*notify=*/true);
}

// The waiting requests

void CollectingManager::AddRequest(std::shared_ptr<CollectRequest> request, bool notify) {
  // Read before the move below, which leaves `request` empty.
  const CollectType type = request->type;
  requests[type].push_back(std::move(request));
  if (notify) Notify(type);
}

void CollectingManager::AddRequest(std::shared_ptr<CollectCurrency> request, bool notify) {
  if (const auto waiting = FindCurrency(request->currencyId, /*andRemove=*/false)) {
    // With 30 waiting and 20 new, the one request now holds 50. The sum is taken in double because
    // adding two large 64-bit integers could overflow.
    waiting->amount = Saturate<std::int64_t>(static_cast<double>(waiting->amount) + request->amount);
  } else {
    requests[CollectType::Currency].push_back(std::move(request));
  }
  if (notify) Notify(CollectType::Currency);
}

void CollectingManager::AddRequest(const ConsumedReward& consumedReward) {
  if (consumedReward.Type != RewardType::Chest) return;
  // Added quietly, so it waits until something else notifies the chest key observers, such as
  // `NotifyAll`.
  AddRequest(std::make_shared<CollectRequest>(CollectType::ChestKey, consumedReward.Amount, consumedReward.Icon),
             /*notify=*/false);
}

Records<CollectRequest> CollectingManager::Find(CollectType type, bool andRemove) {
  // Taking the requests leaves an empty list behind, so when several observers share a type, the
  // first to ask gets them all and none is played twice.
  return andRemove ? std::exchange(requests[type], {}) : requests[type];
}

std::shared_ptr<CollectRequest> CollectingManager::FindCurrency(int currencyId, bool andRemove) {
  return First(requests[CollectType::Currency], With(&CollectCurrency::currencyId, currencyId), andRemove);
}

Records<CollectRequest> CollectingManager::FindItems(int definitionId, bool andRemove) {
  Records<CollectRequest>& waiting = requests[CollectType::Item];
  const auto matches = With(&CollectItem::definitionId, definitionId);
  return andRemove ? ListExt::RemoveAll(waiting, matches) : ListExt::FindAll(waiting, matches);
}

std::shared_ptr<CollectRequest> CollectingManager::FindStat(int statId, bool andRemove) {
  return First(requests[CollectType::Stat], With(&CollectStat::statId, statId), andRemove);
}

void CollectingManager::RemoveStat(int statId) {
  std::erase_if(requests[CollectType::Stat], With(&CollectStat::statId, statId));
}

void CollectingManager::PopAllowPopup() { ListExt::Pop(Ins()->allowFlags); }

// Observers

void CollectingManager::Notify(CollectType type) { provider.Notify(*this, ScopeOf(type)); }

void CollectingManager::NotifyAll() {
  using enum CollectType;
  // Each type has a scope of its own, so one call for each is needed to reach the observers of all
  // four.
  for (const CollectType type : {Currency, Item, ChestKey, Stat}) Notify(type);
}

void CollectingManager::Subcribe(const ObserverRef& observer, CollectType type) {
  provider.Subscribe(observer, ScopeOf(type));
  // Tells the newcomer alone, so that it finds requests added before it subscribed.
  observer.Notify(*this, ScopeOf(type));
}

}  // namespace kivra
