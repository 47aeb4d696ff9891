/*
 * Holds suspended coroutines in two lists, one for the end of the frame and one for all other
 * waits. A pass resumes those whose wait is over, while `Sweep` finishes the stopped and ownerless
 * ones.
 */
#include "engine/routines/scheduler.h"

#include "engine/time/time.h"

namespace engine::detail {
namespace {

/// Thirty frames of 1/60 s must count as half a second.
constexpr double kRoundingSlack = 1e-6;

double ClockOf(Wait::Kind kind) {
  if (kind == Wait::Kind::GameTime) return Time::Now();
  return kind == Wait::Kind::RealTime ? Time::Real() : Time::Unscaled();
}

}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Add(std::shared_ptr<Fiber> fiber) { fibers.push_back(std::move(fiber)); }

void Scheduler::Hold(std::shared_ptr<Fiber> fiber, Wait wait) {
  auto& waits = wait.kind == Wait::Kind::EndOfFrame ? endOfFrameWaits : frameWaits;
  // `GameSeconds(0.5)` begun at 2.0 is due from 2.499999.
  const double deadline = ClockOf(wait.kind) + wait.seconds - kRoundingSlack;
  waits.push_back({std::move(fiber), std::move(wait), deadline, Time::FrameCount()});
}

void Scheduler::StopRoutinesOf(const Owner& owner) {
  for (const auto& fiber : fibers) {
    if (fiber->kind == Fiber::Kind::Routine && fiber->owner == owner) fiber->Stop();
  }
}

bool Scheduler::Waiting::IsOver() const {
  switch (wait.kind) {
    case Wait::Kind::EndOfFrame: return true;
    case Wait::Kind::Condition: return wait.condition();
    // The frame check makes even a wait of zero seconds last until the next frame.
    default: return Time::FrameCount() > frame && ClockOf(wait.kind) >= deadline;
  }
}

void Scheduler::Resume(std::vector<Waiting>& waits) {
  // Resumed coroutines add waits, so go by index and leave those for the next pass.
  const std::size_t count = waits.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, because resuming may add waits and so move the list's elements.
    const std::shared_ptr<Fiber> fiber = waits[i].fiber;
    try {
      // A fiber that no longer runs passes too: its entry is dropped, and `Resume` leaves its
      // coroutine alone.
      if (fiber->IsRunning() && !waits[i].IsOver()) continue;
    } catch (...) {
      LogEscapedException(fiber->owner);
      fiber->Stop();
    }
    waits[i].fiber = nullptr;
    fiber->Resume();
  }
  std::erase_if(waits, [](const Waiting& each) { return !each.fiber; });
}

void Scheduler::Sweep() {
  // By index, since `Finish` resumes waiters, which may start coroutines and lengthen the list.
  for (std::size_t i = 0; i < fibers.size(); ++i) {
    if (fibers[i]->finished || fibers[i]->IsRunning()) continue;
    const std::shared_ptr<Fiber> fiber = fibers[i];
    fiber->Finish();
  }
  std::erase_if(fibers, [](const auto& fiber) { return fiber->finished; });
}

void Scheduler::Clear() {
  // Freeing a frame runs destructors that may start new coroutines, so this repeats until none is
  // left.
  while (!fibers.empty()) {
    for (const auto& fiber : fibers) fiber->stopped = true;
    Sweep();
  }
  frameWaits.clear();
  endOfFrameWaits.clear();
}

}  // namespace engine::detail
