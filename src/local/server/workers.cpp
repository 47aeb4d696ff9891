/*
 * Runs queued work on threads from std::async, each of which takes work until the queue is empty.
 */
#include "local/server/workers.h"

namespace local {

Workers::~Workers() {
  std::unique_lock lock(mutex);
  while (!threads.empty()) {
    std::future<void> thread = std::move(threads.front());
    threads.pop_front();
    // Work needs the mutex to finish, so waiting with it held would never end.
    lock.unlock();
    thread.wait();
    lock.lock();
  }
}

void Workers::Give(std::function<void()> work) {
  const std::scoped_lock lock(mutex);
  queue.push_back(std::move(work));
  if (working == most) return;
  ++working;
  std::erase_if(threads, [](const auto& thread) {
    return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  threads.push_back(std::async(std::launch::async, [this] { Work(); }));
}

void Workers::Work() {
  std::unique_lock lock(mutex);
  // The empty queue is seen and `working` lowered under one hold of the lock, so Give cannot count
  // on a thread that is about to end.
  while (!queue.empty()) {
    const std::function<void()> work = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    work();
    lock.lock();
  }
  --working;
}

}  // namespace local
