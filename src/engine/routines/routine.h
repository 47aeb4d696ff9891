#pragma once

#include "engine/routines/fiber.h"

namespace engine {

/// A flow that spans frames. Calling it starts it, and it runs at once up to its first wait:
///
///     Routine Lamp::Blink() { light->SetActive(true); co_await GameSeconds(0.5); light->SetActive(false); }
///
/// Its owner is the object it is a method of, or else its first parameter. It stops when the owner is destroyed,
/// calls `StopAllRoutines()` or sits on a node that is deactivated. Await it to nest it; keep it to stop it.
class Routine {
 public:
  struct promise_type : detail::PromiseBase<detail::VoidFiber> {
    template <class First, class... Rest>
      requires std::constructible_from<Owner, First&>
    explicit promise_type(First& owner, Rest&...) {
      runs =
          fiber->Start(std::coroutine_handle<promise_type>::from_promise(*this), detail::Fiber::Kind::Routine, owner);
    }

    Routine get_return_object() const { return Routine(fiber); }
    void return_void() const {}
  };

  Routine() = default;

  bool IsRunning() const { return fiber && fiber->IsRunning(); }
  /// Also stops the routine that this one is waiting for.
  void Stop() const;

  detail::FiberAwaiter<detail::VoidFiber> operator co_await() const;

 private:
  explicit Routine(std::shared_ptr<detail::VoidFiber> fiber) : fiber(std::move(fiber)) {}

  std::shared_ptr<detail::VoidFiber> fiber;
};

}  // namespace engine
