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

/// The value of the header `name`, after the request line in `head`.
std::optional<std::string_view> HeaderValue(std::string_view head, std::string_view name) {
  for (std::size_t start = head.find(kLineEnd); start != head.npos;) {
    start += kLineEnd.size();
    const std::size_t end = std::min(head.find(kLineEnd, start), head.size());
    const std::string_view line = head.substr(start, end - start);
    if (const std::size_t colon = line.find(':');
        colon != line.npos && Strings::EqualsIgnoringCase(line.substr(0, colon), name)) {
      std::string_view value = line.substr(colon + 1);
      value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
      return value.substr(0, value.find_last_not_of(" \t") + 1);
    }
    start = end < head.size() ? end : head.npos;
  }
  return std::nullopt;
}

std::optional<std::size_t> ContentLength(std::string_view head) {
  const std::optional<std::string_view> text = HeaderValue(head, "Content-Length");
  std::size_t length = 0;
  if (!text || std::from_chars(text->data(), text->data() + text->size(), length).ptr != text->data() + text->size()) {
    return std::nullopt;
  }
  return length;
}

}  // namespace

Reception::Reception(ServerLimits limits, std::function<void(Arrival)> onArrived)
    : limits(limits), onArrived(std::move(onArrived)) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  wakeRead = ends[0];
  wakeWrite = ends[1];
  thread = std::thread([this] { Run(); });
}

Reception::~Reception() {
  {
    const std::scoped_lock lock(mutex);
    stopping = true;
  }
  [[maybe_unused]] const ssize_t woken = write(wakeWrite, "", 1);
  thread.join();
  for (const int socket : admitted) HangUp(socket);
  close(wakeRead);
  close(wakeWrite);
}

void Reception::Admit(int socket) {
  fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
  const std::scoped_lock lock(mutex);
  if (stopping) return HangUp(socket);
  admitted.push_back(socket);
  [[maybe_unused]] const ssize_t woken = write(wakeWrite, "", 1);
}

void Reception::Run() {
  // Oldest first.
  std::vector<Waiting> waiting;
  std::vector<pollfd> ready;
  for (;;) {
    ready.assign(1, {.fd = wakeRead, .events = POLLIN});
    for (const Waiting& connection : waiting) ready.push_back({.fd = connection.arrival.socket, .events = POLLIN});
    poll(ready.data(), ready.size(), MillisecondsToNextDeadline(waiting));
    char drained[64];
    while (read(wakeRead, drained, sizeof drained) > 0) {
    }
    if (const std::scoped_lock lock(mutex); stopping) break;

    std::vector<Waiting> still;
    const Clock::time_point now = Clock::now();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      Waiting& connection = waiting[i];
      Progress progress = ready[i + 1].revents != 0 ? Receive(connection) : Progress::Arriving;
      if (progress == Progress::Arriving && now >= connection.arrival.deadline) {
        HangUp(connection.arrival.socket, "408 Request Timeout");
        progress = Progress::Gone;
      }
      if (progress == Progress::Arrived) onArrived(std::move(connection.arrival));
      if (progress == Progress::Arriving) still.push_back(std::move(connection));
    }
    waiting = std::move(still);
    TakeAdmitted(waiting);
    PushOutOldest(waiting);
  }
  for (const Waiting& connection : waiting) HangUp(connection.arrival.socket);
}

void Reception::TakeAdmitted(std::vector<Waiting>& waiting) {
  const std::scoped_lock lock(mutex);
  for (const int socket : admitted) {
    waiting.push_back({.arrival = {.socket = socket, .deadline = Clock::now() + limits.requestTime}});
  }
  admitted.clear();
}

void Reception::PushOutOldest(std::vector<Waiting>& waiting) const {
  std::size_t bytes = 0;
  for (const Waiting& connection : waiting) bytes += connection.arrival.bytes.size();
  // The oldest are the likeliest to be holding on for nothing.
  auto pushedOut = waiting.begin();
  for (; waiting.end() - pushedOut > static_cast<std::ptrdiff_t>(limits.maxArriving) || bytes > limits.maxArrivingBytes;
       ++pushedOut) {
    bytes -= pushedOut->arrival.bytes.size();
    HangUp(pushedOut->arrival.socket, "503 Service Unavailable");
  }
  waiting.erase(waiting.begin(), pushedOut);
}

Reception::Progress Reception::Receive(Waiting& connection) const {
  char block[16 << 10];
  for (;;) {
    const ssize_t count = recv(connection.arrival.socket, block, sizeof block, 0);
    if (count > 0) {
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

Reception::Progress Reception::Examine(Waiting& connection) const {
  const std::string& bytes = connection.arrival.bytes;
  if (connection.bodyStart == 0) {
    const std::size_t end = bytes.find(kHeadersEnd);
    const std::size_t headBytes = end == bytes.npos ? bytes.size() : end + kHeadersEnd.size();
    if (headBytes > limits.maxHeaderBytes) {
      HangUp(connection.arrival.socket, "431 Request Header Fields Too Large");
      return Progress::Gone;
    }
    if (end == bytes.npos) return Progress::Arriving;

    connection.bodyStart = headBytes;
    const std::string_view head(bytes.data(), end);
    // A body of unknown length could only be read by a worker, for as long as the client cares to send it.
    if (HeaderValue(head, "Transfer-Encoding")) {
      HangUp(connection.arrival.socket, "411 Length Required");
      return Progress::Gone;
    }
    // The worker refuses a length that is not a number.
    const std::optional<std::size_t> length = ContentLength(head);
    if (length > limits.maxBodyBytes) {
      HangUp(connection.arrival.socket, "413 Content Too Large");
      return Progress::Gone;
    }
    connection.bodyLength = length.value_or(0);
  }
  return bytes.size() >= connection.bodyStart + connection.bodyLength ? Progress::Arrived : Progress::Arriving;
}

int Reception::MillisecondsToNextDeadline(const std::vector<Waiting>& waiting) const {
  if (waiting.empty()) return -1;
  const auto next = std::ranges::min_element(waiting, {}, [](const Waiting& each) { return each.arrival.deadline; });
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(next->arrival.deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace local
