#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/object.h"

// What routines and tasks are made of. Nothing outside this folder needs it.

namespace engine {

/// Thrown into whoever awaits a routine or task that was stopped. It ends them quietly unless they catch it.
struct Cancelled : std::runtime_error {
  Cancelled() : std::runtime_error("The awaited task was cancelled") {}
};

/// What a routine or task can `co_await` besides another one.
struct Wait {
  enum class Kind { Frame, EndOfFrame, GameTime, UnscaledTime, RealTime, Condition };

  Kind kind;
  double seconds = 0;
  std::function<bool()> condition;

  bool await_ready() const { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) {
    return frame.promise().fiber->Suspend(std::move(*this));
  }
  void await_resume() const {}
};

inline Wait NextFrame() { return {Wait::Kind::Frame}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
/// The three waits for time last one frame at least.
inline Wait GameSeconds(double seconds) { return {Wait::Kind::GameTime, seconds}; }
inline Wait UnscaledSeconds(double seconds) { return {Wait::Kind::UnscaledTime, seconds}; }
inline Wait RealSeconds(double seconds) { return {Wait::Kind::RealTime, seconds}; }
/// Asked at once, then once a frame.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

namespace detail {

/// One running coroutine, or the far end of a `TaskSource`.
class Fiber : public std::enable_shared_from_this<Fiber> {
 public:
  enum class Kind { Routine, Task, UnownedTask };

  Fiber() = default;
  Fiber(const Fiber&) = delete;
  virtual ~Fiber();

  /// False when the coroutine must not run: its owner is gone or, for a routine, inactive.
  bool Start(std::coroutine_handle<> frame, Kind kind, Owner owner);
  /// Both answer whether the coroutine has to wait.
  bool Suspend(Wait wait);
  bool SuspendOn(Fiber& awaited);

  void Fail(std::exception_ptr exception);
  /// Frees the coroutine and resumes whoever awaits it.
  void Finish();
  void Stop();

  bool IsRunning() const;
  bool IsFinished() const { return finished; }
  bool HasFailed() const { return error != nullptr; }
  void RethrowError();

 private:
  friend class Scheduler;

  void Resume();

  std::coroutine_handle<> frame;
  Kind kind = Kind::UnownedTask;
  Owner owner;
  bool stopped = false;
  bool finished = false;
  bool errorSeen = false;
  std::exception_ptr error;
  std::vector<std::weak_ptr<Fiber>> waiters;
  std::weak_ptr<Fiber> awaited;
};

template <class State>
struct PromiseBase {
  struct Begin {
    bool runs;
    bool await_ready() const noexcept { return runs; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  struct End {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) const noexcept {
      const std::shared_ptr<Fiber> kept = frame.promise().fiber;
      kept->Finish();
    }
    void await_resume() const noexcept {}
  };

  Begin initial_suspend() const noexcept { return {runs}; }
  End final_suspend() const noexcept { return {}; }
  void unhandled_exception() { fiber->Fail(std::current_exception()); }

  std::shared_ptr<State> fiber = std::make_shared<State>();
  bool runs = false;
};

template <class State>
struct FiberAwaiter {
  std::shared_ptr<State> awaited;

  bool await_ready() const { return false; }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> frame) const {
    return frame.promise().fiber->SuspendOn(*awaited);
  }
  auto await_resume() const { return awaited->Result(); }
};

struct VoidFiber : Fiber {
  void Result() { RethrowError(); }
};

}  // namespace detail
}  // namespace engine
