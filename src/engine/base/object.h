#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

namespace engine {

class Object;

namespace detail {

/// Outlives its object for as long as a handle asks about it. Main thread only.
struct Life {
  Object* object;  // Null once destroyed.
  int handles = 0;
  int routines = 0;
  bool ending = false;
};

class LifeHandle {
 public:
  LifeHandle() = default;
  explicit LifeHandle(Life* life);
  LifeHandle(const LifeHandle& other) : LifeHandle(other.life) {}
  LifeHandle(LifeHandle&& other) noexcept : life(std::exchange(other.life, nullptr)) {}
  LifeHandle& operator=(LifeHandle other) noexcept {
    std::swap(life, other.life);
    return *this;
  }
  ~LifeHandle();

  Life* Get() const { return life; }
  bool Exists() const { return life && life->object; }

 private:
  Life* life = nullptr;
};

[[noreturn]] void ThrowDeadRef(const std::type_info& pointerType, bool wasSet);

}  // namespace detail

/// Anything that can be pointed at by a `Ref` or own subscriptions, tweens and routines. A copy is another object.
class Object {
 public:
  Object();
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  /// True from `Destroy()` to the end of the frame: references still hold, but nothing that it owns runs any more.
  bool IsBeingDestroyed() const { return life.Get()->ending; }

  /// Stops the routines that this object owns. Safe from inside one: it runs on to its next wait.
  void StopAllRoutines() const;

  /// Names the object in error messages.
  virtual std::string Describe() const;

 protected:
  void BeginDestruction() { life.Get()->ending = true; }
  void StartNewLife();

 private:
  template <class>
  friend class Ref;
  friend class Owner;

  detail::LifeHandle life;
};

/// An owner for work that must be called off together, such as everything that belongs to one game.
class Scope final : public Object {
 public:
  /// Ends everything that the scope owns so far.
  void Reset() { StartNewLife(); }
};

/// A checked handle: it tests false once its target is destroyed, and throws when it is used anyway.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* object) : target(object), life(object ? static_cast<const Object*>(object)->life : detail::LifeHandle()) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U& object) : Ref(&object) {}
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : target(other.Get()), life(other.life) {}

  explicit operator bool() const { return life.Exists(); }
  T* Get() const { return life.Exists() ? target : nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!life.Exists()) [[unlikely]]
      detail::ThrowDeadRef(typeid(T*), life.Get() != nullptr);
    return target;
  }

  /// The target as a `U`, or nothing when it is none.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

  /// Asks for the target and its life block to be brought into the cache, ahead of a walk over a long list that reads
  /// them soon. It reads neither, so it is safe on any reference.
  void Prefetch() const {
    __builtin_prefetch(target);
    __builtin_prefetch(life.Get());
  }

 private:
  template <class>
  friend class Ref;
  friend class Owner;

  T* target = nullptr;
  detail::LifeHandle life;
};

/// The object that a callback, tween or routine ends with. Pass `this`, a reference or a `Ref`.
class Owner {
 public:
  Owner() = default;
  Owner(const Object& object) : life(object.life) {}
  Owner(const Object* object) : life(object ? object->life : detail::LifeHandle()) {}
  template <class T>
  Owner(const Ref<T>& ref) : life(ref.life) {}

  bool IsAlive() const { return life.Exists() && !life.Get()->ending; }
  std::string Describe() const;
  detail::Life* Life() const { return life.Get(); }
  bool operator==(const Owner& other) const { return life.Get() == other.life.Get(); }

 private:
  detail::LifeHandle life;
};

/// Logs the exception in flight, naming `owner`.
void LogEscapedException(const Owner& owner);

/// Runs `call`. An exception that leaves it is logged with `owner` and goes no further.
template <class Call>
void Guarded(const Owner& owner, Call&& call) {
  try {
    call();
  } catch (...) {
    LogEscapedException(owner);
  }
}

}  // namespace engine
