#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

/// A client of the test's own on a plain socket to 127.0.0.1, for bytes that no proper client would send.
class RawConnection {
 public:
  explicit RawConnection(int port) {
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const timeval patience{.tv_sec = 5};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  }
  RawConnection(const RawConnection&) = delete;
  ~RawConnection() { close(socket); }

  /// False once the server has hung up.
  bool Send(std::string_view bytes) { return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
  /// Whether the server has said something, or hung up, within `wait`.
  bool Answered(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
    pollfd ready{.fd = socket, .events = POLLIN};
    return poll(&ready, 1, static_cast<int>(wait.count())) > 0;
  }
  /// The next reply, once its head and the body of the length that it gives are in; without a length, until the server
  /// hangs up. What came by then, when nothing more comes for 5 s.
  std::string Reply() {
    for (;;) {
      if (const std::size_t whole = WholeReply(); whole > 0) {
        std::string reply = received.substr(0, whole);
        received.erase(0, whole);
        return reply;
      }
      char block[4096];
      const ssize_t count = recv(socket, block, sizeof block, 0);
      if (count <= 0) return std::exchange(received, {});
      received.append(block, count);
    }
  }
  /// Whether the server hangs up within `wait`, with nothing more to say.
  bool HangsUp(std::chrono::milliseconds wait) {
    char byte;
    return Answered(wait) && recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
  }
  /// The status of the reply; 0 when there was none.
  int Status() {
    const std::string reply = Reply();
    constexpr std::string_view kStart = "HTTP/1.1 ";
    int status = 0;
    if (reply.starts_with(kStart)) std::from_chars(reply.data() + kStart.size(), reply.data() + reply.size(), status);
    return status;
  }

  bool connected = false;

 private:
  /// The size of the first reply in `received` if it is all in, or else 0.
  std::size_t WholeReply() const {
    constexpr std::string_view kHeadEnd = "\r\n\r\n", kLength = "\r\nContent-Length: ";
    const std::size_t headEnd = received.find(kHeadEnd);
    const std::size_t length = received.find(kLength);
    if (headEnd == received.npos || length == received.npos || length > headEnd) return 0;
    std::size_t bodyBytes = 0;
    const char* digits = received.data() + length + kLength.size();
    std::from_chars(digits, received.data() + headEnd, bodyBytes);
    const std::size_t whole = headEnd + kHeadEnd.size() + bodyBytes;
    return received.size() >= whole ? whole : 0;
  }

  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  /// What came and has not been taken as a reply yet.
  std::string received;
};
