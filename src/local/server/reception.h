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
  /// Connections whose request is still arriving, or that wait for their next one. A new one beyond them pushes out
  /// the oldest.
  std::size_t maxArriving = 256;
  /// From an answer to the first byte of the next request on the same connection, which is closed after it.
  std::chrono::milliseconds idleTime = std::chrono::seconds(5);
  /// Requests answered on one connection: the last of them is answered with its close.
  std::size_t requestsPerConnection = 100;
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
/// A connection whose answer has gone out comes back to wait for its next request, for as long as the idle time, and
/// is closed without a word if none begins.
class Reception {
 public:
  using Clock = std::chrono::steady_clock;
  using Refusal = RefusalLog::Refusal;

  struct Arrival {
    int socket;
    /// The whole request, and nothing after it.
    std::string bytes;
    /// What came after it: the start of the connection's next request.
    std::string following;
    /// On the same connection before this one.
    std::size_t answeredBefore = 0;
  };
  /// Decides from the head alone whether the request may go on.
  using Admission = std::function<std::optional<Refusal>(const RequestHead&)>;

  /// `onArrived` owns the socket that it is given. Refusals are told to `refusals`.
  Reception(ServerLimits limits, RefusalLog& refusals, Admission admission, std::function<void(Arrival)> onArrived);
  Reception(const Reception&) = delete;
  Reception& operator=(const Reception&) = delete;
  ~Reception();

  /// Any thread. Owns `socket` from now on.
  void Admit(int socket);
  /// Any thread. Takes back the connection of `answered` once its answer has gone out, to wait for the next request.
  void Keep(Arrival answered);
  /// Hangs up on the connections that it holds, and on every one that it is given from now on. The destructor does.
  void Stop();

 private:
  struct Waiting {
    Arrival arrival;
    /// By which the rest must have arrived.
    Clock::time_point deadline;
    /// Where the body begins, once the headers are in.
    std::size_t bodyStart = 0;
    RequestHead head;
    /// Kept after an answer, and nothing of the next request has come yet.
    bool idle = false;
  };
  enum class Progress { Arriving, Arrived, Gone };

  /// Gives the thread a connection to wait on.
  void Hand(Waiting connection);
  void Run();
  void TakeAdmitted(std::vector<Waiting>& waiting);
  /// Sends the request on once it has arrived; keeps the connection among `waiting` while it is still arriving.
  void PassOn(Waiting& connection, Progress progress, std::vector<Waiting>& waiting);
  /// Keeps to the limits of what may be arriving at once.
  void PushOutOldest(std::vector<Waiting>& waiting);
  Progress Receive(Waiting& connection);
  Progress Examine(Waiting& connection);
  /// Answers with the refusal's status, hangs up, and tells the log.
  Progress Refuse(Waiting& connection, const Refusal& refusal);
  /// Refuses a request that has begun; an idle connection, which asked for nothing, is only closed.
  Progress GiveUp(Waiting& connection, const Refusal& refusal);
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
  /// New connections, and those kept after an answer, until the thread takes them.
  std::vector<Waiting> admitted;
  bool stopping = false;
  std::thread thread;
};

}  // namespace local
