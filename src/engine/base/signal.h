#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/object.h"

namespace engine {

/// A function with an owner: `{this, [this] { ... }}` or `{this, &Shop::Refresh}`.
/// Calling it does nothing when it is empty or its owner is gone, and it may be replaced while it runs.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <std::invocable<Args...> Function>
    requires(!std::is_member_function_pointer_v<Function>)
  Callback(Owner owner, Function function)
      : owner(std::move(owner)), function(std::make_shared<std::function<void(Args...)>>(std::move(function))) {}

  template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
  Callback(T* target, Method method)
      : Callback(Owner(target), [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }) {
    static_assert(sizeof method == sizeof methodBytes);
    std::memcpy(&methodBytes, &method, sizeof method);
  }

  explicit operator bool() const { return function && owner.IsAlive(); }
  const Owner& GetOwner() const { return owner; }

  void operator()(Args... args) const {
    if (!*this) return;
    const Callback kept = *this;
    Guarded(kept.owner, [&] { (*kept.function)(std::forward<Args>(args)...); });
  }

  /// Copies of one callback are equal, and so are two made from the same method of the same object.
  bool operator==(const Callback& other) const {
    if (function == other.function) return true;
    return owner == other.owner && methodBytes != MethodBytes{} && methodBytes == other.methodBytes;
  }

 private:
  using MethodBytes = std::array<std::uintptr_t, 2>;

  Owner owner;
  std::shared_ptr<std::function<void(Args...)>> function;
  MethodBytes methodBytes{};
};

/// What a signal does with a handler that is connected again.
enum class HandlerRepeats {
  /// The second connection does nothing, and a disconnection takes the handler away.
  Ignored,
  /// It runs as often as it is connected, and each disconnection takes its latest connection away.
  Kept,
};

/// An event. Handlers run in the order they were connected and end with their owners.
/// It is raised over a snapshot, so handlers may connect, disconnect, raise it again or destroy it.
template <class... Args>
class Signal {
 public:
  using Handler = Callback<Args...>;

  explicit Signal(HandlerRepeats repeats = HandlerRepeats::Ignored) : repeats(repeats) {}
  /// Handlers listen to one object, so a copy starts without any.
  Signal(const Signal& other) : repeats(other.repeats) {}
  Signal& operator=(const Signal&) { return *this; }

  void Connect(Handler handler) {
    if (!handler || (repeats == HandlerRepeats::Ignored && IsConnected(handler))) return;
    Rebuild([](const Handler&) { return false; }).push_back(std::move(handler));
  }
  template <class Target, class Function>
  void Connect(Target&& owner, Function function) {
    Connect(Handler(std::forward<Target>(owner), std::move(function)));
  }

  void Disconnect(const Handler& handler) {
    if (repeats == HandlerRepeats::Ignored) {
      Rebuild([&](const Handler& each) { return each == handler; });
      return;
    }
    if (!handlers) return;
    const auto latest = std::find(handlers->rbegin(), handlers->rend(), handler);
    if (latest == handlers->rend()) return;
    Rebuild([&](const Handler& each) { return &each == &*latest; });
  }
  template <class T, class Method>
  void Disconnect(T* target, Method method) {
    Disconnect(Handler(target, method));
  }
  /// Disconnects every handler of `owner`.
  void Disconnect(const Owner& owner) {
    Rebuild([&](const Handler& each) { return each.GetOwner() == owner; });
  }
  void Clear() { handlers.reset(); }

  bool IsConnected(const Handler& handler) const {
    return AnyHandler([&](const Handler& each) { return each == handler; });
  }
  bool HasHandlers() const {
    return AnyHandler([](const Handler& each) { return static_cast<bool>(each); });
  }

  void Raise(Args... args) const {
    const auto snapshot = handlers;
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) handler(args...);
  }

 private:
  template <class Predicate>
  bool AnyHandler(Predicate matches) const {
    return handlers && std::any_of(handlers->begin(), handlers->end(), matches);
  }

  /// Raising is common and changing rare, so a change makes the new list and a snapshot costs nothing.
  template <class Predicate>
  std::vector<Handler>& Rebuild(Predicate drops) {
    auto kept = std::make_shared<std::vector<Handler>>();
    if (handlers) {
      for (const Handler& each : *handlers) {
        if (each && !drops(each)) kept->push_back(each);
      }
    }
    handlers = kept;
    return *kept;
  }

  HandlerRepeats repeats;
  std::shared_ptr<const std::vector<Handler>> handlers;
};

extern template class Callback<>;
extern template class Callback<bool>;
extern template class Signal<>;
extern template class Signal<bool>;

}  // namespace engine
