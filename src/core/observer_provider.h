#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prelude.h"

/// Short texts that name what changed. None at all stands for the one scope "", which is no wildcard.
using Scopes = std::vector<std::string>;

/// Hears an `ObserverProvider`. The class that implements it is an `Object` too, and stops hearing when destroyed.
class IObserver {
 public:
  /// `data` is whoever notifies, and `scopes` are exactly those it gave.
  virtual void OnNotify(Object& data, const Scopes& scopes) = 0;

 protected:
  ~IObserver() = default;
};

/// An observer together with its lifetime. Pass `this`.
struct ObserverRef {
  template <std::derived_from<IObserver> T>
  ObserverRef(T* observer) : observer(observer), owner(observer) {}

  /// Does nothing once the observer is gone, and logs what it throws.
  void Notify(Object& data, const Scopes& scopes) const;
  bool operator==(const ObserverRef&) const = default;

  IObserver* observer;
  Owner owner;
};

/// The half of `ObserverProvider` that is the same for every subject.
class ObserverRegistry {
 public:
  void Subscribe(const ObserverRef& observer, const Scopes& scopes = {}) { Subscribe(observer, false, scopes); }
  /// With `first` the observer goes to the front of each scope that does not have it yet.
  void Subscribe(const ObserverRef& observer, bool first, const Scopes& scopes);
  /// From every scope.
  void Unsubscribe(const ObserverRef& observer);

 protected:
  void NotifyScopes(Object& data, const Scopes& scopes, const std::function<void(const std::string&)>& callHandlers);

 private:
  /// The scope's list, made empty when the scope is new.
  std::vector<ObserverRef>& ObserversByScope(const std::string& scope) { return observerMaps[scope]; }

  std::map<std::string, std::vector<ObserverRef>> observerMaps;
};

/// Tells listeners, by scope, that their subject (an `Object`) has changed. Listeners may subscribe, unsubscribe and
/// notify from inside a notification.
template <class T>
class ObserverProvider : public ObserverRegistry {
 public:
  using Handler = Callback<T&>;
  using ObserverRegistry::Unsubscribe;

  void Subcribe(const std::string& scope, Handler handler) { HandlersByScope(scope).Connect(std::move(handler)); }
  void Unsubscribe(const std::string& scope, const Handler& handler) { HandlersByScope(scope).Disconnect(handler); }

  /// Scope by scope: its observers, each once in the whole call, and then its handlers.
  void Notify(T& data, const Scopes& scopes = {}) {
    NotifyScopes(data, scopes, [&](const std::string& scope) { HandlersByScope(scope).Raise(data); });
  }

 private:
  /// The scope's handlers, made empty when the scope is new.
  Signal<T&>& HandlersByScope(const std::string& scope) { return handlerMaps[scope]; }

  std::map<std::string, Signal<T&>> handlerMaps;
};
