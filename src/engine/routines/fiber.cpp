/*
 * Takes a coroutine from start to end. `Start` registers it with the scheduler, `Suspend` and
 * `SuspendOn` park it, and `Finish` frees its frame and then resumes its waiters. `Stop` merely
 * marks a coroutine that still has a frame, because it may be the one running, and
 * `Scheduler::Sweep` finishes it later.
 */
#include "engine/routines/fiber.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/routines/routine.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/node.h"

namespace engine {
namespace detail {
namespace {

bool IsOnInactiveNode(const Owner& owner) {
  const Object* object = owner.Life()->object;
  const auto* component = dynamic_cast<const Component*>(object);
  const Node* node = component ? component->node : dynamic_cast<const Node*>(object);
  return node && !node->IsActiveInHierarchy();
}

bool IsCancellation(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Cancelled&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

Fiber::~Fiber() {
  if (error && !errorSeen) Log::Error("{} (in a task of {})", MessageOf(error), owner.Describe());
  // A TaskSource that is dropped unanswered: nothing could resume its waiters any more.
  for (const auto& waiter : waiters) {
    if (const auto fiber = waiter.lock()) fiber->Stop();
  }
}

// Registration comes before the checks, so that `Sweep` also frees a coroutine that may not run.
// On false it stays suspended at its very beginning.
bool Fiber::Start(std::coroutine_handle<> coroutine, Kind ofKind, Owner ownedBy) {
  frame = coroutine;
  kind = ofKind;
  owner = std::move(ownedBy);
  Service<Scheduler>().Add(shared_from_this());
  if (kind == Kind::Routine && owner.IsAlive()) {
    ++owner.Life()->routines;
    if (IsOnInactiveNode(owner)) Stop();
  } else if (kind == Kind::Routine) {
    // Set directly, since `Stop` would lower a count that was not raised here.
    stopped = true;
  }
  return IsRunning();
}

bool Fiber::IsRunning() const { return !finished && !stopped && (kind == Kind::UnownedTask || owner.IsAlive()); }

bool Fiber::Suspend(Wait wait) {
  // True without a held wait leaves the coroutine suspended until `Sweep` frees it.
  if (!IsRunning()) return true;
  if (wait.kind == Wait::Kind::Condition && wait.condition()) return false;
  Service<Scheduler>().Hold(shared_from_this(), std::move(wait));
  return true;
}

bool Fiber::SuspendOn(Fiber& other) {
  if (!IsRunning()) return true;
  if (other.finished) return false;
  other.waiters.push_back(weak_from_this());
  awaited = other.weak_from_this();
  return true;
}

void Fiber::Resume() {
  awaited.reset();
  if (IsRunning()) frame.resume();
}

// A routine's error is logged here and not kept, so whoever awaits the routine carries on
// normally. A cancellation is kept for them, but counts as seen and is not logged.
void Fiber::Fail(std::exception_ptr exception) {
  errorSeen = IsCancellation(exception);
  if (kind == Kind::Routine && !errorSeen) {
    Log::Error("{} (in a routine of {})", MessageOf(exception), owner.Describe());
  } else {
    error = std::move(exception);
  }
}

// A frame that is not done was cut short, so its waiters get `Cancelled`. `finished` is set before
// they resume, because they may ask for the result at once.
void Fiber::Finish() {
  const std::shared_ptr<Fiber> kept = shared_from_this();
  if (frame && !frame.done()) Fail(std::make_exception_ptr(Cancelled()));
  if (kind == Kind::Routine && !stopped) --owner.Life()->routines;
  finished = true;
  if (frame) std::exchange(frame, nullptr).destroy();

  for (const auto& waiter : std::exchange(waiters, {})) {
    if (const auto fiber = waiter.lock()) fiber->Resume();
  }
}

void Fiber::Stop() {
  if (finished || stopped) return;
  stopped = true;
  // The far end of a `TaskSource` has no frame to sweep, so its waiters are told now.
  if (!frame) {
    Fail(std::make_exception_ptr(Cancelled()));
    Finish();
  } else if (kind == Kind::Routine) {
    --owner.Life()->routines;
  }
  // A nested task runs on, unlike a nested routine.
  if (const auto nested = awaited.lock(); nested && nested->kind == Kind::Routine) nested->Stop();
}

void Fiber::RethrowError() {
  if (!error) return;
  errorSeen = true;
  std::rethrow_exception(error);
}

}  // namespace detail

void Object::StopAllRoutines() const {
  if (life.Get()->routines > 0) Service<detail::Scheduler>().StopRoutinesOf(this);
}

void Routine::Stop() const {
  if (fiber) fiber->Stop();
}

detail::FiberAwaiter<detail::VoidFiber> Routine::operator co_await() const {
  if (fiber) return {fiber};
  const auto nothing = std::make_shared<detail::VoidFiber>();
  nothing->Finish();
  return {nothing};
}

}  // namespace engine
