#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

// State that belongs to the running application and goes with it, newest first. Main thread only.

namespace engine {
namespace detail {

/// The index of one piece of state in every application of this process; 0 until it is first used.
using Slot = std::size_t;

void* FindState(Slot slot);
void* CreateState(Slot& slot, const std::type_info& type, std::shared_ptr<void> (*create)());
void StoreState(Slot& slot, std::shared_ptr<void> state);
void DestroyAllState();
[[noreturn]] void ThrowNotProvided(const std::type_info& type);

template <class T>
T& StateIn(Slot& slot) {
  void* state = FindState(slot);
  if (!state) state = CreateState(slot, typeid(T), []() -> std::shared_ptr<void> { return std::make_shared<T>(); });
  return *static_cast<T*>(state);
}

template <class T>
inline constinit Slot slotOf = 0;

}  // namespace detail

/// What would otherwise be a static variable: `inline static AppLocal<Signal<int>> onScored;` then
/// `onScored->Raise(5)`. Each application gets a fresh, value-initialised `T` at first use.
template <class T>
class AppLocal {
 public:
  constexpr AppLocal() = default;
  AppLocal(const AppLocal&) = delete;
  AppLocal& operator=(const AppLocal&) = delete;

  T& operator*() const { return detail::StateIn<T>(slot); }
  T* operator->() const { return &**this; }

 private:
  mutable detail::Slot slot = 0;
};

/// The application's one `T`, default-constructed at first use.
template <class T>
T& Service() {
  return detail::StateIn<T>(detail::slotOf<T>);
}

/// Installs the implementation of an interface: `Provide<Billing>(std::make_shared<LocalBilling>())`.
template <class Interface>
void Provide(std::type_identity_t<std::shared_ptr<Interface>> implementation) {
  detail::StoreState(detail::slotOf<Interface>, std::move(implementation));
}

/// What was provided for `Interface`, or null.
template <class Interface>
Interface* TryUse() {
  return static_cast<Interface*>(detail::FindState(detail::slotOf<Interface>));
}

/// What was provided for `Interface`; throws when nothing was.
template <class Interface>
Interface& Use() {
  Interface* implementation = TryUse<Interface>();
  if (!implementation) detail::ThrowNotProvided(typeid(Interface));
  return *implementation;
}

}  // namespace engine
