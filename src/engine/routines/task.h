#pragma once

#include <optional>

#include "engine/routines/fiber.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct ValueFiber : Fiber {
  std::optional<T> value;

  T Result() {
    RethrowError();
    return *value;
  }
};

template <class T>
using TaskFiber = std::conditional_t<std::is_void_v<T>, VoidFiber, ValueFiber<T>>;

template <class T>
struct TaskReturn : PromiseBase<ValueFiber<T>> {
  void return_value(T value) { this->fiber->value.emplace(std::move(value)); }
};
template <>
struct TaskReturn<void> : PromiseBase<VoidFiber> {
  void return_void() const {}
};

}  // namespace detail

/// Work with a result or an error. Calling it starts it, and it ends inside the call if nothing makes it wait.
/// Any number of others may await it. An error that nobody awaits is logged.
///
/// A task that is a method of an `Object`, or whose first parameter is an `Owner`, ends when that is destroyed; any
/// other ends with the application. Deactivating a node does not touch it.
template <class T>
class Task {
 public:
  struct promise_type : detail::TaskReturn<T> {
    promise_type() { Start(detail::Fiber::Kind::UnownedTask, {}); }
    template <class First, class... Rest>
      requires std::derived_from<First, Object> || std::same_as<std::remove_const_t<First>, Owner>
    explicit promise_type(First& owner, Rest&...) {
      Start(detail::Fiber::Kind::Task, owner);
    }

    Task get_return_object() const { return Task(this->fiber); }

   private:
    void Start(detail::Fiber::Kind kind, Owner owner) {
      this->runs = this->fiber->Start(std::coroutine_handle<promise_type>::from_promise(*this), kind, std::move(owner));
    }
  };

  /// No task. It may only be tested and assigned to.
  Task() = default;

  bool IsRunning() const { return fiber && fiber->IsRunning(); }
  bool IsDone() const { return fiber && fiber->IsFinished(); }
  bool HasFailed() const { return fiber && fiber->HasFailed(); }
  /// The result of a task that is done; throws its error.
  T Result() const {
    if (!IsDone()) throw std::logic_error("The task has no result yet: await it");
    return fiber->Result();
  }
  void Cancel() const {
    if (fiber) fiber->Stop();
  }

  detail::FiberAwaiter<detail::TaskFiber<T>> operator co_await() const { return {fiber}; }

 private:
  template <class>
  friend class TaskSource;

  explicit Task(std::shared_ptr<detail::TaskFiber<T>> fiber) : fiber(std::move(fiber)) {}

  std::shared_ptr<detail::TaskFiber<T>> fiber;
};

/// A task that is finished by hand, to await something that answers by callback. Copies share the one task.
/// The first answer counts, and waiters resume inside it.
template <class T = void>
class TaskSource {
 public:
  Task<T> GetTask() const { return Task<T>(fiber); }
  bool IsDone() const { return fiber->IsFinished(); }

  template <class... Value>
  void Resolve(Value&&... value) const {
    if (IsDone()) return;
    if constexpr (!std::is_void_v<T>) fiber->value.emplace(std::forward<Value>(value)...);
    fiber->Finish();
  }
  void Reject(std::exception_ptr error) const {
    if (IsDone()) return;
    fiber->Fail(std::move(error));
    fiber->Finish();
  }

 private:
  std::shared_ptr<detail::TaskFiber<T>> fiber = std::make_shared<detail::TaskFiber<T>>();
};

}  // namespace engine
