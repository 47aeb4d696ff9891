#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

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
  /// Until the server hangs up, or nothing comes for 5 s.
  std::string Reply() {
    std::string reply;
    char block[4096];
    while (const ssize_t count = recv(socket, block, sizeof block, 0)) {
      if (count < 0) break;
      reply.append(block, count);
    }
    return reply;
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
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
};
