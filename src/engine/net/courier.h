#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/transfer.h"

namespace engine {

/// The thread that carries the requests: curl's work on a request, its connection, sending and reading, costs a frame
/// nothing. Requests go out in the order they are handed over. Only this folder includes it.
class Courier {
 public:
  Courier();
  /// Drops whatever is still on its way.
  ~Courier();

  void Carry(std::shared_ptr<Transfer> transfer);
  /// After an abort, so that the transfer lets go of its connection now.
  void Wake();
  /// Until `done` holds, checked whenever the thread has worked, or until `limit` has passed.
  template <class Condition>
  void WaitUntil(std::chrono::steady_clock::duration limit, Condition done) {
    std::unique_lock lock(mutex);
    worked.wait_for(lock, limit, done);
  }

 private:
  void Run();

  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};
  std::mutex mutex;
  std::condition_variable worked;
  std::vector<std::shared_ptr<Transfer>> handedOver;
  bool stopping = false;
  /// The thread's own.
  std::vector<std::shared_ptr<Transfer>> carried;
  /// Works on this object, which its mutex keeps from being copied or moved.
  std::thread thread;
};

}  // namespace engine
