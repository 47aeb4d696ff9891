#include "local/server/local_server.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/http.h"
#include "support/engine_test.h"
#include "support/raw_client.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using Connection = RawConnection;

int Threads() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

class LocalServerLimits : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server.emplace(limits);
    pingHead = Head("GET /ping");
  }
  /// The request line and the headers of the game's own client, but for the blank line.
  std::string Head(std::string_view requestLine) const {
    const HttpHeaders ownHeaders = Http::HeadersFor(local::LocalServer::kUrl);
    return fmt::format("{} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n{}: {}\r\n", requestLine, server->Port(), Http::kKeyHeader,
                       ownHeaders.ValueOr(std::string(Http::kKeyHeader)));
  }
  void TearDown() override {
    server.reset();
    EngineTest::TearDown();
  }

  local::ServerLimits limits{.requestTime = 1s, .maxArriving = 64, .workers = 4};
  std::optional<local::LocalServer> server;
  std::string pingHead;
};

TEST_F(LocalServerLimits, RefusesHugeHeadersAndCutsOffASlowRequest) {
  Connection huge(server->Port());
  const std::string line = "X-Filler: " + std::string(1000, 'x') + "\r\n";
  huge.Send(pingHead);
  int sent = 0;
  for (; sent < (1 << 20) && !huge.Answered() && huge.Send(line); sent += static_cast<int>(line.size())) {
  }
  if (sent >= 1 << 20) huge.Send("\r\n");
  EXPECT_TRUE(huge.Reply().starts_with("HTTP/1.1 431"));

  // A byte at a time, often enough that no wait for a single byte ever runs out.
  Connection slow(server->Port());
  const auto start = Clock::now();
  slow.Send(pingHead);
  for (int bytes = 0; bytes < 30 && !slow.Answered(100ms); ++bytes) slow.Send("x");
  EXPECT_TRUE(slow.Reply().starts_with("HTTP/1.1 408"));
  EXPECT_LT(Clock::now() - start, 3s);

  Connection normal(server->Port());
  normal.Send(std::string(pingHead) + "\r\n");
  EXPECT_TRUE(normal.Reply().ends_with("\r\n\r\npong"));
}

TEST_F(LocalServerLimits, ManySlowClientsTakeNoThreadsAndTheGameIsStillAnswered) {
  const int threadsBefore = Threads();
  std::vector<std::unique_ptr<Connection>> slowClients;
  for (int i = 0; i < 200; ++i) {
    slowClients.push_back(std::make_unique<Connection>(server->Port()));
    ASSERT_TRUE(slowClients.back()->connected);
    slowClients.back()->Send(pingHead);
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
