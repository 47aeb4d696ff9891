#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <mutex>

namespace local {

/// At most so many threads, each started for work and ended when there is none left, so that none idles.
class Workers {
 public:
  explicit Workers(std::size_t most) : most(most) {}
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  /// Waits for the work that was given.
  ~Workers();

  /// Any thread. Runs `work` at once, or after earlier work when all threads are busy.
  void Give(std::function<void()> work);

 private:
  void Work();

  const std::size_t most;
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  std::size_t working = 0;
  std::list<std::future<void>> threads;
};

}  // namespace local
