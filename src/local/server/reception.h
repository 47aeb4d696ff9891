#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace local {

/// What a server puts up with before it hangs up on a client, as a real one does.
struct ServerLimits {
  /// The request line and the headers together.
  std::size_t maxHeaderBytes = 32 << 10;
  /// A body must announce its length, and this is the most.
  std::size_t maxBodyBytes = 1 << 20;
  /// What all the requests that are still arriving may hold together. Past it the oldest are pushed out.
  std::size_t maxArrivingBytes = 16 << 20;
  /// From the connection to the last byte of the request.
  std::chrono::milliseconds requestTime = std::chrono::seconds(10);
  /// Connections whose request is still arriving. A new one beyond them pushes out the oldest.
  std::size_t maxArriving = 256;
  /// Threads that answer whole requests.
  std::size_t workers = 16;
};

/// Takes a server's new connections and waits for their requests on one thread, so that a client that sends slowly
/// holds no worker. A request goes on once its headers, and the body that they announce, are in; a client that is too
/// slow, sends headers or a body that are too large, or a body of no stated length, is answered here and hung up on.
class Reception {
 public:
  using Clock = std::chrono::steady_clock;

  struct Arrival {
    int socket;
    /// What has been received: the headers, and the body if it had a length.
    std::string bytes;
    /// By which the rest must have arrived.
    Clock::time_point deadline;
  };

  /// `onArrived` owns the socket that it is given.
  Reception(ServerLimits limits, std::function<void(Arrival)> onArrived);
  Reception(const Reception&) = delete;
  Reception& operator=(const Reception&) = delete;
  /// Hangs up on the connections that are still arriving.
  ~Reception();

  /// Any thread. Owns `socket` from now on.
  void Admit(int socket);

 private:
  struct Waiting {
    Arrival arrival;
    /// Where the body begins, once the headers are in.
    std::size_t bodyStart = 0;
    std::size_t bodyLength = 0;
  };
  enum class Progress { Arriving, Arrived, Gone };

  void Run();
  void TakeAdmitted(std::vector<Waiting>& waiting);
  /// Keeps to the limits of what may be arriving at once.
  void PushOutOldest(std::vector<Waiting>& waiting) const;
  Progress Receive(Waiting& connection) const;
  Progress Examine(Waiting& connection) const;
  int MillisecondsToNextDeadline(const std::vector<Waiting>& waiting) const;

  const ServerLimits limits;
  const std::function<void(Arrival)> onArrived;
  /// Wakes the thread: written by `Admit` and the destructor.
  int wakeRead = -1;
  int wakeWrite = -1;
  std::mutex mutex;
  std::vector<int> admitted;
  bool stopping = false;
  std::thread thread;
};

}  // namespace local
