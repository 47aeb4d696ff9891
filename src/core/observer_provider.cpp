/*
 * Keeps lists of observers by scope and tells them of changes. Subscribe, Unsubscribe and
 * NotifyScopes share observerMaps. An empty list of scopes is looked up as "" but handed to the
 * observers unchanged.
 */
#include "core/observer_provider.h"

#include "core/extensions/array_ext.h"

namespace {

Scopes OrBlank(const Scopes& scopes) { return scopes.empty() ? Scopes{""} : scopes; }

}  // namespace

void ObserverRef::Notify(Object& data, const Scopes& scopes) const {
  if (owner.IsAlive()) Guarded(owner, [&] { observer->OnNotify(data, scopes); });
}

void ObserverRegistry::Subscribe(const ObserverRef& observer, bool first, const Scopes& scopes) {
  for (const std::string& scope : OrBlank(scopes)) {
    std::vector<ObserverRef>& observers = ObserversByScope(scope);
    std::erase_if(observers, [](const ObserverRef& each) { return !each.owner.IsAlive(); });
    // An observer that is already listed keeps its place, even with `first`.
    if (ArrayExt::Contains(observers, observer)) continue;
    observers.insert(first ? observers.begin() : observers.end(), observer);
  }
}

void ObserverRegistry::Unsubscribe(const ObserverRef& observer) {
  for (auto& [scope, observers] : observerMaps) std::erase(observers, observer);
}

void ObserverRegistry::NotifyScopes(Object& data, const Scopes& scopes,
                                    const std::function<void(const std::string&)>& callHandlers) {
  std::vector<ObserverRef> notified;
  for (const std::string& scope : OrBlank(scopes)) {
    // A copy, since an observer may change the list while it is told. With scopes "a" and "b", an
    // observer in both hears only during "a", while the handlers of both are called.
    const std::vector<ObserverRef> snapshot = ObserversByScope(scope);
    for (const ObserverRef& observer : snapshot) {
      if (ArrayExt::Contains(notified, observer)) continue;
      observer.Notify(data, scopes);
      notified.push_back(observer);
    }
    callHandlers(scope);
  }
}
