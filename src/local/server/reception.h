#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "local/server/refusal_log.h"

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
  /// Refusals for one reason after the first are told once in so long.
  std::chrono::milliseconds refusalsTold = std::chrono::minutes(1);
};

/// The request line and the headers, as the reception read them.
struct RequestHead {
  /// Every value of the header `name`, in the order sent.
  std::vector<std::string_view> Values(std::string_view name) const;

  std::string method;
  /// Decoded, without the query.
  std::string path;
  /// Names as sent, values without the white space around them.
  std::vector<std::pair<std::string, std::string>> headers;
  std::size_t bodyLength = 0;
};

/// Takes a server's new connections and waits for their requests on one thread, so that a client that sends slowly
/// holds no worker. A request goes on once its headers, and the body that they announce, are in. Everything else is
/// answered here and hung up on, before any body is read: a client that is too slow; headers that are too large or
/// that could be read in two ways; a body of no stated length, or too large; and whatever the server refuses to take.
class Reception {
 public:
  using Clock = std::chrono::steady_clock;
  using Refusal = RefusalLog::Refusal;

  struct Arrival {
    int socket;
    /// The whole request, and nothing after it.
    std::string bytes;
  };
  /// Decides from the head alone whether the request may go on.
  using Admission = std::function<std::optional<Refusal>(const RequestHead&)>;

  /// `onArrived` owns the socket that it is given. Refusals are told to `refusals`.
  Reception(ServerLimits limits, RefusalLog& refusals, Admission admission, std::function<void(Arrival)> onArrived);
  Reception(const Reception&) = delete;
  Reception& operator=(const Reception&) = delete;
  /// Hangs up on the connections that are still arriving.
  ~Reception();

  /// Any thread. Owns `socket` from now on.
  void Admit(int socket);

 private:
  struct Waiting {
    Arrival arrival;
    /// By which the rest must have arrived.
    Clock::time_point deadline;
    /// Where the body begins, once the headers are in.
    std::size_t bodyStart = 0;
    RequestHead head;
  };
  enum class Progress { Arriving, Arrived, Gone };

  void Run();
  void TakeAdmitted(std::vector<Waiting>& waiting);
  /// Keeps to the limits of what may be arriving at once.
  void PushOutOldest(std::vector<Waiting>& waiting);
  Progress Receive(Waiting& connection);
  Progress Examine(Waiting& connection);
  /// Answers with the refusal's status, hangs up, and tells the log.
  Progress Refuse(Waiting& connection, const Refusal& refusal);
  /// For the next deadline, or `next` if that is sooner.
  static int MillisecondsToNextWake(const std::vector<Waiting>& waiting, std::optional<Clock::time_point> next);

  const ServerLimits limits;
  RefusalLog& refusals;
  const Admission admission;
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
