/*
 * Brings work from other threads to the main thread through two queues. Enqueue posts a call from
 * another thread to the application, which calls Enqueue again on the main thread; there the
 * action joins executionQueue, and OnFrame drains it. The other entry points wrap their work and
 * go the same way.
 */
#include "core/main_thread_dispatcher.h"

#include <deque>
#include <thread>

#include "engine/app/application.h"

namespace kivra {
namespace {

const std::thread::id kMainThread = std::this_thread::get_id();

/// Only the main thread touches it; the others go through the application's own locked queue first.
AppLocal<std::deque<std::function<void()>>> executionQueue;

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  if (std::this_thread::get_id() != kMainThread) {
    Application::Post([action = std::move(action)] { Enqueue(action); });
  } else if (Ins()) {
    executionQueue->push_back(std::move(action));
  }
}

void MainThreadDispatcher::Enqueue(Owner owner, std::function<void()> action) {
  Enqueue(Callback<>(std::move(owner), std::move(action)));
}

void MainThreadDispatcher::EnqueueRoutine(std::function<Routine(Owner)> start) {
  Enqueue([start = std::move(start)] { start(Ins()); });
}

Task<> MainThreadDispatcher::EnqueueAsync(std::function<void()> action) {
  const TaskSource<> done;
  Enqueue([done, action = std::move(action)] {
    try {
      action();
      done.Resolve();
    } catch (...) {
      // Caught here, the error reaches whoever awaits the task instead of Guarded.
      done.Reject(std::current_exception());
    }
  });
  return done.GetTask();
}

void MainThreadDispatcher::OnFrame() {
  while (!executionQueue->empty()) {
    const std::function<void()> action = std::move(executionQueue->front());
    // The item leaves the queue before it runs, so one that throws is not run again.
    executionQueue->pop_front();
    Guarded(this, action);
  }
}

}  // namespace kivra
