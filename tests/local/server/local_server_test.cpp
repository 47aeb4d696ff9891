#include "local/server/local_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/http.h"
#include "support/engine_test.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A client of the server's own, on a plain socket.
class Connection {
 public:
  explicit Connection(int port) {
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const timeval patience{.tv_sec = 5};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  }
  Connection(const Connection&) = delete;
  ~Connection() { close(socket); }

  /// False once the server has hung up.
  bool Send(std::string_view bytes) { return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
  /// Whether the server has said something, or hung up, within `wait`.
  bool Answered(std::chrono::milliseconds wait = 0ms) {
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

  bool connected = false;

 private:
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
};

int Threads() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

class LocalServerLimits : public EngineTest {
 protected:
  static constexpr std::string_view kStart = "GET /ping HTTP/1.1\r\nHost: local\r\n";

  void SetUp() override {
    EngineTest::SetUp();
    server.emplace(limits);
  }
  void TearDown() override {
    server.reset();
    EngineTest::TearDown();
  }

  local::ServerLimits limits{.requestTime = 1s, .maxArriving = 64, .workers = 4};
  std::optional<local::LocalServer> server;
};

TEST_F(LocalServerLimits, RefusesHugeHeadersAndCutsOffASlowRequest) {
  Connection huge(server->Port());
  const std::string line = "X-Filler: " + std::string(1000, 'x') + "\r\n";
  huge.Send(kStart);
  int sent = 0;
  for (; sent < (1 << 20) && !huge.Answered() && huge.Send(line); sent += static_cast<int>(line.size())) {
  }
  if (sent >= 1 << 20) huge.Send("\r\n");
  EXPECT_TRUE(huge.Reply().starts_with("HTTP/1.1 431"));

  // A byte at a time, often enough that no wait for a single byte ever runs out.
  Connection slow(server->Port());
  const auto start = Clock::now();
  slow.Send(kStart);
  for (int bytes = 0; bytes < 30 && !slow.Answered(100ms); ++bytes) slow.Send("x");
  EXPECT_TRUE(slow.Reply().starts_with("HTTP/1.1 408"));
  EXPECT_LT(Clock::now() - start, 3s);

  Connection normal(server->Port());
  normal.Send(std::string(kStart) + "\r\n");
  EXPECT_TRUE(normal.Reply().ends_with("\r\n\r\npong"));
}

TEST_F(LocalServerLimits, ManySlowClientsTakeNoThreadsAndTheGameIsStillAnswered) {
  const int threadsBefore = Threads();
  std::vector<std::unique_ptr<Connection>> slowClients;
  for (int i = 0; i < 200; ++i) {
    slowClients.push_back(std::make_unique<Connection>(server->Port()));
    ASSERT_TRUE(slowClients.back()->connected);
    slowClients.back()->Send(kStart);
  }
  std::this_thread::sleep_for(200ms);
  EXPECT_LE(Threads(), threadsBefore);

  const auto start = Clock::now();
  const Task<HttpResponse> reply = Http::Get(std::string(local::LocalServer::kUrl) + "/ping");
  Frames(2);
  EXPECT_EQ(reply.Result().body, "pong");
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_LE(Threads(), threadsBefore + static_cast<int>(limits.workers));
}

}  // namespace
