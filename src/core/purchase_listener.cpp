/*
 * Keeps listeners in the order they were added and tells them through a function that the caller
 * passes; AddListener also drops dead ones.
 */
#include "core/purchase_listener.h"

namespace kivra {

void PurchaseListeners::AddListener(Entry listener) {
  std::erase_if(listeners, [](const Entry& each) { return !each.owner.IsAlive(); });
  listeners.push_back(std::move(listener));
}

void PurchaseListeners::RemoveListener(const Entry& listener) {
  const auto found = std::find(listeners.begin(), listeners.end(), listener);
  if (found != listeners.end()) listeners.erase(found);
}

void PurchaseListeners::Tell(const std::function<void(IPurchaseListener&)>& tell) const {
  // This is a copy, so a listener removed meanwhile is still told this round if it is alive.
  for (const Entry& each : std::vector(listeners)) {
    if (each.owner.IsAlive()) Guarded(each.owner, [&] { tell(*each.listener); });
  }
}

}  // namespace kivra
