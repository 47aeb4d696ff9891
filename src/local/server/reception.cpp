/*
 * One thread polls the connections whose requests are still arriving, collects their bytes without
 * blocking, and passes each whole request that was not refused to `onArrived`. Connections come in
 * through Admit, or through Keep after an answer; both go by Hand into `admitted`, which `mutex`
 * guards together with `stopping`, and a byte in a pipe wakes the thread. The thread's own
 * `waiting` list needs no lock. A complete head is parsed and put to `admission` before the body
 * is waited for. A socket belongs to this class until it is hung up on or passed on.
 */
#include "local/server/reception.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/prelude.h"
#include "engine/text/strings.h"

namespace local {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadersEnd = "\r\n\r\n";

using Refusal = Reception::Refusal;

/// Best effort: the client may be gone already. What it sent and nobody read would reset the connection before the
/// client reads the status, so that is taken first.
void HangUp(int socket, std::string_view status = {}) {
  if (!status.empty()) {
    const std::string reply = fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", status);
    send(socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(socket, SHUT_WR);
    char unread[4096];
    while (recv(socket, unread, sizeof unread, MSG_DONTWAIT) > 0) {
    }
  }
  shutdown(socket, SHUT_RDWR);
  close(socket);
}

/// Each of them holds up nothing but its own connection.
constexpr Refusal kTooSlow{"408 Request Timeout", "it did not arrive in time"};
constexpr Refusal kCrowded{"503 Service Unavailable", "too many requests were arriving at once"};
constexpr Refusal kHeadersTooLarge{"431 Request Header Fields Too Large", "its headers are too large"};
// The HTTP library reads the head again after the reception, more leniently: whatever the two could read differently
// is refused here.
constexpr Refusal kMalformed{"400 Bad Request", "its request line or a header is malformed"};
constexpr Refusal kOddLength{"400 Bad Request", "its length is not all digits"};
constexpr Refusal kTwoLengths{"400 Bad Request", "it states its length more than once"};
constexpr Refusal kLengthAndChunks{"400 Bad Request", "it states both a length and a transfer encoding"};
// A body of unknown length could only be read by a worker, for as long as the client cares to send it.
constexpr Refusal kNoLength{"411 Length Required", "its body has no stated length"};
constexpr Refusal kBodyTooLarge{"413 Content Too Large", "its body is larger than the server takes"};

bool IsTokenCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}
bool IsToken(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsTokenCharacter); }
bool IsDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}
/// No control character, but for the tab within a header's value.
bool IsFieldText(std::string_view text) {
  // Taken as unsigned, bytes from 0x80 up pass; a signed char would make them negative and so less
  // than a space. A lone CR or LF is refused.
  return std::ranges::none_of(text, [](unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7F; });
}
std::string_view TrimmedSpace(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return text.substr(0, text.find_last_not_of(" \t") + 1);
}

/// "METHOD /target HTTP/1.1", with single spaces.
bool ReadRequestLine(std::string_view line, RequestHead& head) {
  const std::size_t first = line.find(' ');
  // When the first search fails, first + 1 wraps to 0 and this one fails too. A third space lands
  // in the version: "GET /a b HTTP/1.1" yields "b HTTP/1.1", which is refused below.
  const std::size_t second = line.find(' ', first + 1);
  if (first == line.npos || second == line.npos) return false;
  const std::string_view method = line.substr(0, first);
  const std::string_view target = line.substr(first + 1, second - first - 1);
  const std::string_view version = line.substr(second + 1);
  const bool printable = std::ranges::all_of(target, [](unsigned char c) { return c > ' ' && c != 0x7F; });
  if (!IsToken(method) || !target.starts_with('/') || !printable || (version != "HTTP/1.1" && version != "HTTP/1.0")) {
    return false;
  }
  head.method = method;
  // The query is cut off before decoding, so an encoded question mark stays in the path:
  // "/a%3Fb?c=1" gives "/a?b".
  head.path = Strings::PercentDecode(target.substr(0, target.find('?')));
  return true;
}

/// The head is the bytes before the blank line.
std::optional<Refusal> ReadHead(std::string_view bytes, std::size_t maxBodyBytes, RequestHead& head) {
  // A missing line end counts as the end of the bytes, which also ends the loop below. For "GET /
  // HTTP/1.1\r\nHost: a" this is 14; the header is read from 16, and the end becomes 23, the size.
  std::size_t lineEnd = std::min(bytes.find(kLineEnd), bytes.size());
  if (!ReadRequestLine(bytes.substr(0, lineEnd), head)) return kMalformed;
  while (lineEnd < bytes.size()) {
    const std::size_t start = lineEnd + kLineEnd.size();
    lineEnd = std::min(bytes.find(kLineEnd, start), bytes.size());
    const std::string_view line = bytes.substr(start, lineEnd - start);
    // No white space before the colon, and no line that continues the one before.
    const std::size_t colon = line.find(':');
    if (colon == line.npos || !IsToken(line.substr(0, colon)) || !IsFieldText(line.substr(colon + 1))) {
      return kMalformed;
    }
    head.headers.emplace_back(line.substr(0, colon), TrimmedSpace(line.substr(colon + 1)));
  }

  const std::vector<std::string_view> lengths = head.Values("Content-Length");
  const bool chunked = !head.Values("Transfer-Encoding").empty();
  if (lengths.size() > 1) return kTwoLengths;
  if (chunked) return lengths.empty() ? kNoLength : kLengthAndChunks;
  if (lengths.empty()) return std::nullopt;
  // from_chars alone would stop at the first odd character and take "12x" as 12.
  if (!IsDigits(lengths[0])) return kOddLength;
  const std::string_view length = lengths[0];
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), head.bodyLength);
  if (error != std::errc() || head.bodyLength > maxBodyBytes) return kBodyTooLarge;
  return std::nullopt;
}

/// What a refusal tells of the request, when its head could not be read: the request line so far, without its query.
std::string_view RequestLineSoFar(std::string_view bytes) { return bytes.substr(0, bytes.find_first_of("?\r\n")); }

}  // namespace

std::vector<std::string_view> RequestHead::Values(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const auto& [each, value] : headers) {
    if (Strings::EqualsIgnoringCase(each, name)) values.push_back(value);
  }
  return values;
}

Reception::Reception(ServerLimits limits, RefusalLog& refusals, Admission admission,
                     std::function<void(Arrival)> onArrived)
    : limits(limits), refusals(refusals), admission(std::move(admission)), onArrived(std::move(onArrived)) {
  int ends[2];
  // Neither end blocks: the drain in Run must stop when the pipe is empty, and a writer must not
  // wait when it is full. A full pipe is readable anyway, so no wake is lost.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  wakeRead = ends[0];
  wakeWrite = ends[1];
  thread = std::thread([this] { Run(); });
}

Reception::~Reception() {
  Stop();
  close(wakeRead);
  close(wakeWrite);
}

void Reception::Admit(int socket) {
  fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
  Hand({.arrival = {.socket = socket}});
}

// The next request starts with whatever bytes came after the answered one. With
// requestsPerConnection at 3, answeredBefore goes 0, 1, 2, and the server closes the connection
// after the answer at 2.
void Reception::Keep(Arrival answered) {
  Waiting next{.arrival = {.socket = answered.socket,
                           .bytes = std::move(answered.following),
                           .answeredBefore = answered.answeredBefore + 1}};
  next.idle = next.arrival.bytes.empty();
  Hand(std::move(next));
}

void Reception::Stop() {
  {
    const std::scoped_lock lock(mutex);
    if (std::exchange(stopping, true)) return;
  }
  [[maybe_unused]] const ssize_t woken = write(wakeWrite, "", 1);
  thread.join();
  for (const Waiting& connection : admitted) HangUp(connection.arrival.socket);
  admitted.clear();
}

void Reception::Hand(Waiting connection) {
  const std::scoped_lock lock(mutex);
  // A worker may return a connection after Stop, when no thread is left to poll it. The check and
  // the push share one lock, so nothing can be added once `stopping` is set.
  if (stopping) return HangUp(connection.arrival.socket);
  admitted.push_back(std::move(connection));
  [[maybe_unused]] const ssize_t woken = write(wakeWrite, "", 1);
}

void Reception::Run() {
  // Oldest first.
  std::vector<Waiting> waiting;
  std::vector<pollfd> ready;
  for (;;) {
    ready.assign(1, {.fd = wakeRead, .events = POLLIN});
    // Entry 0 is the pipe, so connection i is at ready[i + 1]; `waiting` must not change until the
    // loop below has used the entries.
    for (const Waiting& connection : waiting) ready.push_back({.fd = connection.arrival.socket, .events = POLLIN});
    const std::optional<Clock::time_point> nextTelling = refusals.TellDue();
    poll(ready.data(), ready.size(), MillisecondsToNextWake(waiting, nextTelling));
    char drained[64];
    // Drained before `admitted` is taken: a connection handed over after this leaves a byte that
    // ends the next poll. The other way round, its byte could be swallowed and the connection left
    // unseen.
    while (read(wakeRead, drained, sizeof drained) > 0) {
    }
    if (const std::scoped_lock lock(mutex); stopping) break;

    std::vector<Waiting> still;
    const Clock::time_point now = Clock::now();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      Waiting& connection = waiting[i];
      Progress progress = ready[i + 1].revents != 0 ? Receive(connection) : Progress::Arriving;
      // Checked after reading, so a request that has just become whole is still passed on, and an
      // idle connection that has just begun one already has its new deadline.
      if (progress == Progress::Arriving && now >= connection.deadline) progress = GiveUp(connection, kTooSlow);
      PassOn(connection, progress, still);
    }
    waiting = std::move(still);
    TakeAdmitted(waiting);
    PushOutOldest(waiting);
  }
  for (const Waiting& connection : waiting) HangUp(connection.arrival.socket);
}

void Reception::TakeAdmitted(std::vector<Waiting>& waiting) {
  std::vector<Waiting> taken;
  {
    const std::scoped_lock lock(mutex);
    taken.swap(admitted);
  }
  const Clock::time_point now = Clock::now();
  for (Waiting& connection : taken) {
    connection.deadline = now + (connection.idle ? limits.idleTime : limits.requestTime);
    // A client may send its next request before the answer to the one before: it may be whole already.
    PassOn(connection, connection.idle ? Progress::Arriving : Examine(connection), waiting);
  }
}

// A connection that is Gone needs nothing more: its socket is closed already, and it drops out by
// not being added.
void Reception::PassOn(Waiting& connection, Progress progress, std::vector<Waiting>& waiting) {
  if (progress == Progress::Arrived) onArrived(std::move(connection.arrival));
  if (progress == Progress::Arriving) waiting.push_back(std::move(connection));
}

void Reception::PushOutOldest(std::vector<Waiting>& waiting) {
  std::size_t bytes = 0;
  for (const Waiting& connection : waiting) bytes += connection.arrival.bytes.size();
  // The oldest are the likeliest to be holding on for nothing.
  auto pushedOut = waiting.begin();
  // Stops at the end of the list at the latest, where both the count and the bytes are 0. With a
  // limit of 3 and five waiting, the first two go, and more if the rest still hold too many bytes.
  for (; waiting.end() - pushedOut > static_cast<std::ptrdiff_t>(limits.maxArriving) || bytes > limits.maxArrivingBytes;
       ++pushedOut) {
    bytes -= pushedOut->arrival.bytes.size();
    GiveUp(*pushedOut, kCrowded);
  }
  waiting.erase(waiting.begin(), pushedOut);
}

Reception::Progress Reception::Receive(Waiting& connection) {
  char block[16 << 10];
  for (;;) {
    const ssize_t count = recv(connection.arrival.socket, block, sizeof block, 0);
    if (count > 0) {
      // The first bytes after an idle spell set the deadline; later ones do not extend it, so
      // sending in drips gains no time.
      if (std::exchange(connection.idle, false)) connection.deadline = Clock::now() + limits.requestTime;
      connection.arrival.bytes.append(block, count);
      if (const Progress progress = Examine(connection); progress != Progress::Arriving) return progress;
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return Progress::Arriving;
    } else {
      HangUp(connection.arrival.socket);
      return Progress::Gone;
    }
  }
}

Reception::Progress Reception::Examine(Waiting& connection) {
  std::string& bytes = connection.arrival.bytes;
  RequestHead& head = connection.head;
  // 0 means that the head is still to be read. Once read, bodyStart is at least 4, the length of
  // the end mark, so the head is parsed and admitted once per request.
  if (connection.bodyStart == 0) {
    const std::size_t end = bytes.find(kHeadersEnd);
    const std::size_t headBytes = end == bytes.npos ? bytes.size() : end + kHeadersEnd.size();
    // Without an end mark all bytes so far count as head, so endless headers are refused before
    // they end.
    if (headBytes > limits.maxHeaderBytes) return Refuse(connection, kHeadersTooLarge);
    if (end == bytes.npos) return Progress::Arriving;

    connection.bodyStart = headBytes;
    if (std::optional<Refusal> refusal = ReadHead(std::string_view(bytes).substr(0, end), limits.maxBodyBytes, head);
        refusal || (refusal = admission(head))) {
      return Refuse(connection, *refusal);
    }
  }
  // With a head of 50 bytes, a length of 10 and 75 received, the request is the first 60 bytes and
  // the other 15 go to `following`, the start of the next request.
  const std::size_t whole = connection.bodyStart + head.bodyLength;
  if (bytes.size() < whole) return Progress::Arriving;
  connection.arrival.following = bytes.substr(whole);
  bytes.resize(whole);
  return Progress::Arrived;
}

Reception::Progress Reception::Refuse(Waiting& connection, const Refusal& refusal) {
  HangUp(connection.arrival.socket, refusal.status);
  const RequestHead& head = connection.head;
  refusals.Add(refusal, head.method.empty() ? std::string(RequestLineSoFar(connection.arrival.bytes))
                                            : fmt::format("{} {}", head.method, head.path));
  return Progress::Gone;
}

Reception::Progress Reception::GiveUp(Waiting& connection, const Refusal& refusal) {
  // An idle client has no request under way, so it gets no status and no refusal is recorded.
  if (!connection.idle) return Refuse(connection, refusal);
  HangUp(connection.arrival.socket);
  return Progress::Gone;
}

int Reception::MillisecondsToNextWake(const std::vector<Waiting>& waiting, std::optional<Clock::time_point> next) {
  for (const Waiting& connection : waiting) next = std::min(next.value_or(connection.deadline), connection.deadline);
  if (!next) return -1;
  // Rounded up: with 0.4 ms left, rounding down would make poll return at once, over and over,
  // until the deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace local
