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

TEST_F(LocalServerLimits, BodiesArriveWithTheirHeadersAndSlowUploadsHoldNoWorker) {
  server->Route("POST", "/upload", [](const local::Request& request) {
    return local::Response::FromText(std::to_string(request.body.size()));
  });
  const auto post = [&](std::size_t length) {
    return Head("POST /upload") + fmt::format("Content-Length: {}\r\n\r\n", length);
  };

  // More uploads of the largest body than there are workers, each sent in part, as by a slow client.
  std::vector<std::unique_ptr<Connection>> uploads;
  for (std::size_t i = 0; i < 2 * limits.workers; ++i) {
    uploads.push_back(std::make_unique<Connection>(server->Port()));
    uploads.back()->Send(post(local::LocalServer::kMaxBodyBytes) + std::string(100 << 10, 'x'));
  }
  std::this_thread::sleep_for(100ms);
  const auto start = Clock::now();
  const Task<HttpResponse> reply = Http::Get(std::string(local::LocalServer::kUrl) + "/ping");
  EXPECT_TRUE(RunUntil([&] { return reply.IsDone(); }, 2));
  EXPECT_EQ(reply.Result().body, "pong");
  EXPECT_LT(Clock::now() - start, 500ms);
  // Cut off by the time that their headers had.
  for (const auto& upload : uploads) EXPECT_TRUE(upload->Reply().starts_with("HTTP/1.1 408"));
  EXPECT_LT(Clock::now() - start, limits.requestTime + 500ms);
  // A body within the time is answered whole.
  Connection whole(server->Port());
  whole.Send(post(200 << 10) + std::string(200 << 10, 'x'));
  EXPECT_TRUE(whole.Reply().ends_with("\r\n\r\n204800"));

  // A body whose length is not told, or is too long, is refused before it arrives.
  const std::pair<std::string, std::string_view> refusals[] = {
      {Head("POST /upload") + "Transfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411"},
      {post(local::LocalServer::kMaxBodyBytes + 1), "HTTP/1.1 413"},
  };
  for (const auto& [head, status] : refusals) {
    Connection refused(server->Port());
    refused.Send(head + "1\r\nx\r\n");
    EXPECT_TRUE(refused.Reply().starts_with(status)) << head;
  }
}

TEST_F(LocalServerLimits, PushesOutTheOldestUploadsPastTheBytesThatMayArriveAtOnce) {
  limits.maxArrivingBytes = 150 << 10;
  server.emplace(limits);
  const std::string head = Head("POST /ping") + fmt::format("Content-Length: {}\r\n\r\n", 200 << 10);
  std::vector<std::unique_ptr<Connection>> uploads;
  for (int i = 0; i < 3; ++i) {
    uploads.push_back(std::make_unique<Connection>(server->Port()));
    uploads.back()->Send(head + std::string(100 << 10, 'x'));
    std::this_thread::sleep_for(50ms);
  }
  // The first two were pushed out by the one after each; the last is still waiting for the rest of its body.
  EXPECT_TRUE(uploads[0]->Reply().starts_with("HTTP/1.1 503"));
  EXPECT_TRUE(uploads[1]->Reply().starts_with("HTTP/1.1 503"));
  EXPECT_FALSE(uploads[2]->Answered());
}

}  // namespace
