/*
 * Checks a running local server's limits on time, size, number of clients and reuse of
 * connections, mostly over raw sockets and now and then through the engine's own HTTP client. The
 * fixture starts a server for each test from its limits field; a test that needs other limits
 * changes the field and emplaces the server again before adding routes, since routes are added to
 * the server object that gets replaced. Requests are put together as text from a head that lacks
 * its blank line, so a test can add headers, stop half way or finish it. Bounds are in real time
 * and chosen around the time that a request has.
 */
#include "local/server/local_server.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "engine/net/http.h"
#include "support/engine_test.h"
#include "support/raw_client.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using Connection = RawConnection;

// Linux keeps one entry in this directory for each thread of the process, so the count takes in
// the threads of the engine and the test as well as the server's. Only the difference between two
// calls says something about the server.
int Threads() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// The server sits in an optional so that a test can replace or end it half way. Head, KeylessHead
// and Ping ask it for its port at each call, so they need a server to be there.
class LocalServerLimits : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server.emplace(limits);
    // Built last because the head carries the server's port. It is not built again when a test
    // emplaces another server, so those tests call Head for themselves.
    pingHead = Head("GET /ping");
  }
  /// The request line and the headers of the game's own client, but for the blank line.
  std::string Head(std::string_view requestLine) const {
    // The key is taken from the headers that Http gives for the server's address, so the tests
    // hold no copy of it.
    const HttpHeaders ownHeaders = Http::HeadersFor(local::LocalServer::kUrl);
    return fmt::format("{} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n{}: {}\r\n", requestLine, server->Port(), Http::kKeyHeader,
                       ownHeaders.ValueOr(std::string(Http::kKeyHeader)));
  }
  /// The same from another process of this machine, which has no key.
  std::string KeylessHead(std::string_view requestLine) const {
    return fmt::format("{} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n", requestLine, server->Port());
  }
  void TearDown() override {
    // The reverse of SetUp: the server ends while the engine that was set up before it still
    // stands.
    server.reset();
    EngineTest::TearDown();
  }
  /// How long the game's own request takes.
  Clock::duration Ping() const {
    // The clock takes in the connecting as well as the wait for the whole reply.
    const auto start = Clock::now();
    Connection ping(server->Port());
    ping.Send(pingHead + "\r\n");
    // With the blank line in the expected ending, pong has to be the whole body and not just the
    // end of a longer one.
    EXPECT_TRUE(ping.Reply().ends_with("\r\n\r\npong"));
    return Clock::now() - start;
  }

  // A second for each request is short enough to wait out. The waits in the tests are set around
  // it: pauses of 50 to 200 ms end before it, the bound of 3 s for a slow client lies well after
  // it.
  local::ServerLimits limits{.requestTime = 1s, .maxArriving = 64, .workers = 4};
  std::optional<local::LocalServer> server;
  std::string pingHead;
};

TEST_F(LocalServerLimits, RefusesHugeHeadersAndCutsOffASlowRequest) {
  Connection huge(server->Port());
  const std::string line = "X-Filler: " + std::string(1000, 'x') + "\r\n";
  huge.Send(pingHead);
  int sent = 0;
  // Ends as soon as the server answers or a send fails, as a refusal may come long before a
  // megabyte is through. A line is 1012 bytes, so at most 1037 of them are sent.
  for (; sent < (1 << 20) && !huge.Answered() && huge.Send(line); sent += static_cast<int>(line.size())) {
  }
  // Only when the whole megabyte went by without an answer is the head closed, so that the check
  // below judges the reply to a finished request.
  if (sent >= 1 << 20) huge.Send("\r\n");
  EXPECT_TRUE(huge.Reply().starts_with("HTTP/1.1 431"));

  // A byte at a time, often enough that no wait for a single byte ever runs out.
  Connection slow(server->Port());
  const auto start = Clock::now();
  slow.Send(pingHead);
  // Thirty bytes at 100 ms each would take 3 s, three times what a request has, so the 408 should
  // end the loop early.
  for (int bytes = 0; bytes < 30 && !slow.Answered(100ms); ++bytes) slow.Send("x");
  EXPECT_TRUE(slow.Reply().starts_with("HTTP/1.1 408"));
  EXPECT_LT(Clock::now() - start, 3s);

  // An ordinary request shows that the two refusals left the server able to answer.
  Connection normal(server->Port());
  normal.Send(std::string(pingHead) + "\r\n");
  EXPECT_TRUE(normal.Reply().ends_with("\r\n\r\npong"));
}

TEST_F(LocalServerLimits, ManySlowClientsTakeNoThreadsAndTheGameIsStillAnswered) {
  const int threadsBefore = Threads();
  std::vector<std::unique_ptr<Connection>> slowClients;
  // The 200 clients are over three times maxArriving. Each sends a head without its blank line, so
  // the server has to go on waiting for the rest.
  for (int i = 0; i < 200; ++i) {
    slowClients.push_back(std::make_unique<Connection>(server->Port()));
    ASSERT_TRUE(slowClients.back()->connected);
    slowClients.back()->Send(pingHead);
  }
  // Long enough for the server to take the connections up, and short enough that the second each
  // request has is not over when the threads are counted.
  std::this_thread::sleep_for(200ms);
  EXPECT_LE(Threads(), threadsBefore);

  const auto start = Clock::now();
  const Task<HttpResponse> reply = Http::Get(std::string(local::LocalServer::kUrl) + "/ping");
  Frames(2);
  EXPECT_EQ(reply.Result().body, "pong");
  EXPECT_LT(Clock::now() - start, 2s);
  // Answering the ping may have started workers, so four more threads are allowed, however many
  // clients are waiting.
  EXPECT_LE(Threads(), threadsBefore + static_cast<int>(limits.workers));
}

TEST_F(LocalServerLimits, BodiesArriveWithTheirHeadersAndSlowUploadsHoldNoWorker) {
  // The answer is the size of the body that reached the handler, which shows whether it came
  // whole.
  server->Route("POST", "/upload", [](const local::Request& request) {
    return local::Response::FromText(std::to_string(request.body.size()));
  });
  // Ends with the blank line, so whatever a test appends counts as body.
  const auto post = [&](std::size_t length) {
    return Head("POST /upload") + fmt::format("Content-Length: {}\r\n\r\n", length);
  };

  // More uploads of the largest body than there are workers, each sent in part, as by a slow client.
  std::vector<std::unique_ptr<Connection>> uploads;
  // Eight uploads against four workers: if each held a worker while its body was on the way, none
  // would be left for the ping below.
  for (std::size_t i = 0; i < 2 * limits.workers; ++i) {
    uploads.push_back(std::make_unique<Connection>(server->Port()));
    uploads.back()->Send(post(local::LocalServer::kMaxBodyBytes) + std::string(100 << 10, 'x'));
  }
  std::this_thread::sleep_for(100ms);
  const auto start = Clock::now();
  const Task<HttpResponse> reply = Http::Get(std::string(local::LocalServer::kUrl) + "/ping");
  EXPECT_TRUE(RunUntil([&] { return reply.IsDone(); }, 2));
  EXPECT_EQ(reply.Result().body, "pong");
  // The uploads are cut off about 900 ms after the clock was started, so a ping that had to wait
  // for one of them to end would miss this bound.
  EXPECT_LT(Clock::now() - start, 500ms);
  // Cut off by the time that their headers had.
  for (const auto& upload : uploads) EXPECT_TRUE(upload->Reply().starts_with("HTTP/1.1 408"));
  // The time runs for the eight uploads side by side, so the last 408 is due within 1.5 s; one
  // after another they would need about eight.
  EXPECT_LT(Clock::now() - start, limits.requestTime + 500ms);
  // A body within the time is answered whole.
  Connection whole(server->Port());
  // 200 << 10 is 204800, the number expected back as text.
  whole.Send(post(200 << 10) + std::string(200 << 10, 'x'));
  EXPECT_TRUE(whole.Reply().ends_with("\r\n\r\n204800"));

  // A body whose length is not told, or is too long, is refused before it arrives.
  const std::pair<std::string, std::string_view> refusals[] = {
      {Head("POST /upload") + "Transfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 411"},
      {post(local::LocalServer::kMaxBodyBytes + 1), "HTTP/1.1 413"},
  };
  for (const auto& [head, status] : refusals) {
    Connection refused(server->Port());
    // For the chunked request this is one chunk of a single byte with no closing chunk after it,
    // so the body stays unfinished and the status has to come from the head alone.
    refused.Send(head + "1\r\nx\r\n");
    EXPECT_TRUE(refused.Reply().starts_with(status)) << head;
  }
}

TEST_F(LocalServerLimits, PushesOutTheOldestUploadsPastTheBytesThatMayArriveAtOnce) {
  // Each upload sends 100 KiB of the 200 KiB it announces. One such part fits into 150 KiB, two do
  // not.
  limits.maxArrivingBytes = 150 << 10;
  server.emplace(limits);
  server->Route("POST", "/upload", [](const local::Request&) { return local::Response::FromText("taken"); });
  const std::string head = Head("POST /upload") + fmt::format("Content-Length: {}\r\n\r\n", 200 << 10);
  std::vector<std::unique_ptr<Connection>> uploads;
  for (int i = 0; i < 3; ++i) {
    uploads.push_back(std::make_unique<Connection>(server->Port()));
    uploads.back()->Send(head + std::string(100 << 10, 'x'));
    // The pause lets an upload reach the server before the next begins, so it is clear which is
    // the oldest. Three pauses take 150 ms, well before the uploads would be cut off for their
    // time.
    std::this_thread::sleep_for(50ms);
  }
  // The first two were pushed out by the one after each; the last is still waiting for the rest of its body.
  EXPECT_TRUE(uploads[0]->Reply().starts_with("HTTP/1.1 503"));
  EXPECT_TRUE(uploads[1]->Reply().starts_with("HTTP/1.1 503"));
  EXPECT_FALSE(uploads[2]->Answered());
}

TEST_F(LocalServerLimits, OddRequestsAreRefusedBeforeTheirBodyAndHoldNoWorker) {
  server->Route("POST", "/upload",
                [](const local::Request& request) { return local::Response::FromText(request.body); });
  server->RoutePrefix("GET", "/privacy/", [](const local::Request&) { return local::Response::FromText("page"); });
  server->MakePublic("/privacy/");
  // The path is public for GET only. A plain length sent with this head gets 401, so the 400, 411
  // and 413 for the other lengths show that the length is judged before the key.
  const std::string keyless = KeylessHead("POST /privacy/x");
  struct Case {
    const char* what;
    std::string head;
    /// Answered before the body is sent, but for 200.
    int status;
  };
  // A line that begins with a space continues the header before it, so the folded length belongs
  // to X-Note. The longest length is past what 64 bits hold and is still expected as too large,
  // 413, and not as malformed.
  const Case cases[] = {
      {"a length with a plus", keyless + "Content-Length: +5\r\n", 400},
      {"a negative length", keyless + "Content-Length: -5\r\n", 400},
      {"a length with a space inside", keyless + "Content-Length: 5 5\r\n", 400},
      {"a length in hexadecimal", keyless + "Content-Length: 0x5\r\n", 400},
      {"a length with a fraction", keyless + "Content-Length: 5.0\r\n", 400},
      {"an empty length", keyless + "Content-Length: \r\n", 400},
      {"a list of lengths", keyless + "Content-Length: 5, 5\r\n", 400},
      {"two lengths that agree", keyless + "Content-Length: 5\r\ncontent-length: 5\r\n", 400},
      {"a length and a chunked body", keyless + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", 400},
      {"a chunked body alone", keyless + "Transfer-Encoding: chunked\r\n", 411},
      {"a space before the colon", keyless + "Content-Length : 5\r\n", 400},
      {"a length folded onto a line of its own", keyless + "X-Note: a\r\n Content-Length: 5\r\n", 400},
      {"a bare line feed before the length", keyless + "X-Note: a\nContent-Length: 5\r\n", 400},
      {"a bare carriage return before the length", keyless + "X-Note: a\rContent-Length: 5\r\n", 400},
      {"a length beyond any number", keyless + "Content-Length: 99999999999999999999999\r\n", 413},
      {"a plain length without the key", keyless + "Content-Length: 5\r\n", 401},
      {"a body without the key to a route that takes one", KeylessHead("POST /upload") + "Content-Length: 5\r\n", 401},
      {"a body with a GET to a public page", KeylessHead("GET /privacy/x") + "Content-Length: 5\r\n", 413},
      {"the game's body to a path that takes none", Head("GET /ping") + "Content-Length: 5\r\n", 413},
      {"the game's body to a path of no route", Head("POST /nowhere") + "Content-Length: 5\r\n", 404},
      {"the game's length with spaces around it", Head("POST /upload") + "Content-Length: \t 5 \r\n", 200},
  };
  // Four times the number of workers, so that requests which held a worker while waiting for their
  // body would leave none for the ping.
  constexpr int kHeld = 16;
  for (const auto& [what, head, status] : cases) {
    std::vector<std::unique_ptr<Connection>> held;
    for (int i = 0; i < kHeld; ++i) {
      held.push_back(std::make_unique<Connection>(server->Port()));
      held.back()->Send(head + "\r\n");
    }
    // Measured while the sixteen connections are still open and have sent no body.
    EXPECT_LT(Ping(), 50ms) << what;
    for (const auto& connection : held) {
      // Well within the time that the request has.
      EXPECT_EQ(connection->Answered(status == 200 ? 0ms : 500ms), status != 200) << what;
      // These are the five bytes that the good request announced. The refused ones get them too,
      // and their status must still be readable after the client has written on.
      connection->Send("hello");
      EXPECT_EQ(connection->Status(), status) << what;
    }
  }
}

// Both ends of a connection live in this process, so the count takes in the client's socket and
// the server's. It also has the descriptor that reads the directory, which cancels out when two
// counts are compared.
int OpenFiles() {
  const auto files = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<int>(std::distance(begin(files), end(files)));
}

TEST_F(LocalServerLimits, KeepsAConnectionForTheRequestsThatFollowInTheirOrder) {
  limits.idleTime = 300ms;
  server.emplace(limits);
  // Shared with the handler because the server keeps that until TearDown, when this test's own
  // variables are gone.
  const auto seen = std::make_shared<std::vector<std::string>>();
  server->Route("POST", "/note", [seen](const local::Request& request) {
    seen->push_back(request.body);
    return local::Response::FromText("noted " + request.body);
  });
  const auto note = [&](std::string_view body) {
    return Head("POST /note") + fmt::format("Content-Length: {}\r\n\r\n{}", body.size(), body);
  };

  Connection kept(server->Port());
  for (const std::string_view body : {"1", "2", "3"}) {
    kept.Send(note(body));
    EXPECT_TRUE(kept.Reply().ends_with(fmt::format("\r\n\r\nnoted {}", body)));
  }
  // Sent before the answers, and the last of them in part.
  kept.Send(note("4") + note("5") + note("6").substr(0, 20));
  EXPECT_TRUE(kept.Reply().ends_with("noted 4"));
  EXPECT_TRUE(kept.Reply().ends_with("noted 5"));
  // Waits less than the idle time of 300 ms, so that the connection is still open for the rest of
  // the request.
  EXPECT_FALSE(kept.Answered(100ms));
  // The first 20 bytes end between the carriage return and the line feed of the request line,
  // which has 19 characters before them. The server must have kept this half line while it
  // answered the fourth and fifth.
  kept.Send(note("6").substr(20));
  EXPECT_TRUE(kept.Reply().ends_with("noted 6"));
  EXPECT_EQ(*seen, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));

  // Left alone past the idle time, it is closed without a word, and nothing is told of it.
  const auto idleFrom = Clock::now();
  EXPECT_TRUE(kept.HangsUp(2s));
  // The client starts its clock after reading the last answer, when the server's idle time may
  // already be running, hence the 50 ms of slack.
  EXPECT_GE(Clock::now() - idleFrom, limits.idleTime - 50ms);

  // A client that hangs up leaves nothing open on the server's side.
  const int filesBefore = OpenFiles();
  std::optional<Connection> leaving(server->Port());
  leaving->Send(note("7"));
  EXPECT_TRUE(leaving->Reply().ends_with("noted 7"));
  leaving.reset();
  // The server notices the hang-up in its own time, so the count is asked again and again until it
  // is back where it was or the wait runs out.
  EXPECT_TRUE(RunUntil([&] { return OpenFiles() == filesBefore; }, 2));
  for (const std::string& line : Logged()) EXPECT_EQ(line.find("refused"), line.npos) << line;
}

TEST_F(LocalServerLimits, ClosesAConnectionAfterARequestThatEndsIt) {
  limits.requestsPerConnection = 3;
  server.emplace(limits);
  const std::string ping = Head("GET /ping") + "\r\n";
  struct Case {
    const char* what;
    /// Answered on a connection kept after so many pings.
    int pings;
    std::string last;
    std::string_view replyStart;
    /// An HTTP/1.0 client expects the close unless it asks for more.
    bool saysClose = true;
  };
  // The malformed one has a space inside a header's name. The last case has nothing odd about it:
  // after two pings it is the third request, the limit set above.
  const Case cases[] = {
      {"one that asks for it", 1, Head("GET /ping") + "Connection: close\r\n\r\n", "HTTP/1.1 200"},
      {"one of HTTP/1.0", 1,
       fmt::format("GET /ping HTTP/1.0\r\nHost: 127.0.0.1:{}\r\n{}: {}\r\n\r\n", server->Port(), Http::kKeyHeader,
                   Http::HeadersFor(local::LocalServer::kUrl).ValueOr(std::string(Http::kKeyHeader))),
       "HTTP/1.1 200", false},
      {"a malformed one", 1, "GET /ping HTTP/1.1\r\nX Note: a\r\n\r\n", "HTTP/1.1 400"},
      {"one that is refused", 1, KeylessHead("GET /ping") + "\r\n", "HTTP/1.1 401"},
      {"the last that a connection may carry", 2, ping, "HTTP/1.1 200"},
  };
  for (const auto& [what, pings, last, replyStart, saysClose] : cases) {
    Connection connection(server->Port());
    for (int i = 0; i < pings; ++i) {
      connection.Send(ping);
      const std::string reply = connection.Reply();
      EXPECT_TRUE(reply.ends_with("pong")) << what;
      // A close announced this early would mean that something other than the last request ended
      // the connection.
      EXPECT_THAT(reply, testing::Not(testing::HasSubstr("Connection: close"))) << what;
    }
    connection.Send(last);
    const std::string reply = connection.Reply();
    EXPECT_TRUE(reply.starts_with(replyStart)) << what << ": " << reply;
    if (saysClose) EXPECT_THAT(reply, testing::HasSubstr("Connection: close")) << what;
    // The close itself is expected in each case, also for the HTTP/1.0 client, whose reply is not
    // checked for an announcement.
    EXPECT_TRUE(connection.HangsUp(1s)) << what;
  }
}

TEST_F(LocalServerLimits, RefusalsAreCountedInALineForEachReasonAndPeriod) {
  limits.refusalsTold = 1s;
  server.emplace(limits);
  // Long, and with what would move a terminal's cursor.
  const std::string path = "/x%1B[2J" + std::string(2000, 'a');
  // Four requests with something different wrong in each: no key, a foreign origin, a foreign host
  // and a malformed length. Sent in turn, 100 requests make 25 of each.
  const std::string odd[] = {
      KeylessHead("GET " + path),
      Head("GET " + path) + "Origin: http://evil.example\r\n",
      fmt::format("GET {} HTTP/1.1\r\nHost: rebind.evil.example:{}\r\n", path, server->Port()),
      KeylessHead("POST " + path) + "Content-Length: +5\r\n",
  };
  const auto refuse = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // Each refusal gets a connection of its own, as the server closes one after refusing a
      // request on it.
      Connection refused(server->Port());
      refused.Send(odd[i % std::size(odd)] + "\r\n");
      EXPECT_THAT(refused.Status(), testing::AnyOf(400, 401, 403));
    }
  };
  // Filters the whole log anew at each call, so that the counts before and after a wait can be
  // compared.
  const auto told = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : Logged()) {
      if (line.find("The local server refused") != line.npos) lines.push_back(line);
    }
    return lines;
  };

  // Few enough to be refused well within the period.
  refuse(100);
  const std::size_t tellingAtOnce = told().size();
  // One line for each reason comes at once; the other 96 refusals are held back as counts.
  EXPECT_EQ(tellingAtOnce, std::size(odd));
  // The counts are told when the period is over, whether or not another refusal comes.
  std::this_thread::sleep_for(limits.refusalsTold * 3 / 2);
  EXPECT_GT(told().size(), tellingAtOnce);
  refuse(1900);
  // The total below only comes out if ending the server also tells the counts that it was still
  // holding.
  server.reset();

  const std::regex more("refused (\\d+) more");
  int counted = 0;
  for (const std::string& line : told()) {
    std::smatch count;
    // A line without a number stands for one refusal. The first 100 could be told as four such
    // lines and four of "refused 24 more", which add up to 4 + 96.
    counted += std::regex_search(line, count, more) ? std::stoi(count[1]) : 1;
    // The path alone is over 2000 characters, so it must have been cut for the log.
    EXPECT_LT(line.size(), 300u) << line;
    EXPECT_EQ(line.find('\x1b'), line.npos) << line;
  }
  EXPECT_EQ(counted, 2000);
  EXPECT_LT(told().size(), 100u);
}

}  // namespace
