/*
 * Runs the HTTP client against servers on the loopback and checks replies, failures, order, time
 * limits and who is sent the key. The local server is steered by path, through routes and
 * conditions. RawServer and KeptServer answer from threads of their own, one with exact bytes and
 * the other with a running count on a single connection. A request is finished by the engine's
 * frames and not by Send, so the tests step frames before they take a result.
 */
#include "engine/net/http.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "local/server/local_server.h"
#include "support/engine_test.h"

namespace {

using enum HttpResponse::Result;
using testing::HasSubstr;
using testing::Not;
using Condition = local::LocalServer::Condition;

/// Makes `listener` listen on a free port of the loopback, and gives its address.
std::string Listen(int listener) {
  // The port stays 0, so bind picks a free one, and getsockname has to read it back.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
  // Listening starts before the address is handed out, so a client may connect before the thread
  // reaches accept; the connection waits in the queue.
  listen(listener, 1);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
  return fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
}

/// Answers one request with exactly these bytes and hangs up.
class RawServer {
  // Before `url`, which is its address.
  int listener = socket(AF_INET, SOCK_STREAM, 0);

 public:
  explicit RawServer(std::string reply) : url(Listen(listener)) {
    // The thread starts in the body, once every member is built, because it writes to `received`,
    // which is declared after `url`.
    thread = std::thread([this, reply = std::move(reply)] {
      const int client = accept(listener, nullptr, nullptr);
      char request[4096];
      // A single read is taken as the request, so at most its first 4096 bytes are kept.
      if (const ssize_t count = recv(client, request, sizeof request, 0); count > 0) received.assign(request, count);
      // Without MSG_NOSIGNAL a client that has already hung up would end the whole process with
      // SIGPIPE.
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(client);
    });
  }
  ~RawServer() {
    // Wakes the thread if it still waits in accept. The descriptor is closed only after the join,
    // so its number cannot be reused while the thread works with it.
    shutdown(listener, SHUT_RDWR);
    if (thread.joinable()) thread.join();
    close(listener);
  }

  /// What the request began with, once it has been answered.
  const std::string& Received() {
    // The join waits for the request and ends the thread's writing, so no lock is needed. It also
    // means that this can be called only once; the destructor checks joinable for that reason.
    thread.join();
    return received;
  }

  std::string url;

 private:
  std::string received;
  std::thread thread;
};

/// Answers the requests of the first connection, one after another, each with its number in the order of arrival, and
/// takes no other connection.
class KeptServer {
  // Before `url`, which is its address.
  std::atomic<int> listener = socket(AF_INET, SOCK_STREAM, 0);

 public:
  KeptServer() : url(Listen(listener)) {
    thread = std::thread([this] {
      client = accept(listener, nullptr, nullptr);
      // With the listener closed, a client that opens a second connection fails. The exchange
      // leaves -1 behind, so the destructor does not shut down a descriptor that has since been
      // given to something else.
      close(listener.exchange(-1));
      std::string bytes;
      char block[4096];
      for (ssize_t count; (count = recv(client, block, sizeof block, 0)) > 0;) {
        // Bytes are collected across reads, because one request may arrive in pieces and several
        // may arrive together. The inner loop answers each complete header and keeps the rest.
        bytes.append(block, count);
        // The client sends no body.
        for (std::size_t end; (end = bytes.find("\r\n\r\n")) != bytes.npos; bytes.erase(0, end + 4)) {
          // The line is noted before the reply goes out, so a client that has its reply finds its
          // request in Received.
          const std::lock_guard lock(mutex);
          // "GET /a HTTP/1.1" becomes "GET /a".
          received.push_back(bytes.substr(0, bytes.find(" HTTP/")));
          const std::string number = std::to_string(received.size());
          const std::string reply =
              fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", number.size(), number);
          send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
      }
    });
  }
  ~KeptServer() {
    // The thread may be waiting in accept or in recv, so both sockets are shut down before the
    // join.
    shutdown(listener, SHUT_RDWR);
    shutdown(client, SHUT_RDWR);
    thread.join();
    close(client);
  }

  /// The request lines so far, without their version.
  std::vector<std::string> Received() {
    const std::lock_guard lock(mutex);
    return received;
  }

  std::string url;

 private:
  // Atomic because the destructor may read it while the thread is setting it.
  std::atomic<int> client = -1;
  std::mutex mutex;
  std::vector<std::string> received;
  std::thread thread;
};

class HttpClient : public EngineTest {
 protected:
  static local::LocalServer& Server() { return Service<local::LocalServer>(); }
  static std::string At(std::string_view path) {
    // The result is not needed: the call makes sure that the service exists before its address is
    // used.
    Server();
    return fmt::format("{}{}", local::LocalServer::kUrl, path);
  }

  HttpResponse Fetch(HttpRequest request) {
    const Task<HttpResponse> task = Http::Send(std::move(request));
    // Even a request that is refused outright must not be done before a frame has run, so callers
    // see one order of events for all outcomes.
    EXPECT_FALSE(task.IsDone());
    Frames();
    return task.Result();
  }
};

TEST_F(HttpClient, CarriesMethodQueryHeadersFormAndTheGamesTime) {
  Server().RoutePrefix("PUT", "/api//", [](const local::Request& request) {
    return local::Response::FromJson(Json::Array{request.path, request.Field("q"), request.Field("a b").size(),
                                                 request.headers.ValueOr("x-token"), request.time});
  });
  // The %26 is an escaped ampersand, so q is "1&2" and does not end at 1. The plus signs must be
  // escaped too, which makes the body about 60,000 bytes long.
  HttpRequest request = HttpRequest::PostForm(At("/api//x%20y?q=1%262"), {{{"a b", std::string(20'000, '+')}}});
  // PostForm has set up the body and its type; only the method is replaced.
  request.method = "PUT";
  request.headers["X-Token"] = "t";
  const HttpResponse response = Fetch(request);
  EXPECT_EQ(response.body, R"(["/api//x y","1&2",20000,"t","2030-03-06T12:00:00.000"])");
  EXPECT_EQ(response.headers.ValueOr("content-type"), "application/json");
}

TEST_F(HttpClient, TellsTheKindsOfFailureApart) {
  // The third reply promises 9 bytes and sends 3. The fourth gives no length and runs past the 16
  // bytes allowed below. The redirect leads to a file and must not be followed, and the empty
  // reply is a hang-up without an answer.
  const std::pair<const char*, HttpResponse::Result> replies[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", Success},
      {"HTTP/1.1 400 Bad\r\nContent-Length: 0\r\n\r\n", StatusError},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncut", IncompleteBody},
      {"HTTP/1.1 200 OK\r\n\r\nlonger than the limit allows", IncompleteBody},
      {"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n", ConnectionError},
      {"", ConnectionError},
  };
  for (const auto& [reply, result] : replies) {
    const RawServer server(reply);
    const HttpResponse response = Fetch({.url = server.url, .maxReplyBytes = 16});
    EXPECT_EQ(response.result, result) << reply;
    EXPECT_EQ(response.error.empty(), result == Success);
  }
}

TEST_F(HttpClient, RefusesWhatMustNotGoOut) {
  // A line break in a header value or in the method would let the caller's text add lines of its
  // own to the request.
  const HttpRequest requests[] = {
      {.url = "file:///etc/passwd"},
      {.url = "http://nobody.test/"},
      {.url = At("/ping"), .headers = {{"A", "b\r\nInjected: c"}}},
      {.method = "GET / HTTP/1.1\r\n", .url = At("/ping")},
  };
  for (const HttpRequest& request : requests) EXPECT_EQ(Fetch(request).result, ConnectionError) << request.url;

  Network::SetReachable(false);
  EXPECT_EQ(Fetch({.url = At("/ping")}).result, ConnectionError);
  Network::SetReachable(true);
  // The same request succeeds now, so the failure before it came from the switch and not from the
  // server.
  EXPECT_EQ(Fetch({.url = At("/ping")}).result, Success);
}

TEST_F(HttpClient, TheLocalServerMisbehavesByPathAndBoundsBodies) {
  Server().Route("POST", "/lamps",
                 [](const local::Request& request) { return local::Response::FromJson(Json::Parse(request.body)); });
  Server().SetCondition("/", Condition::Down);
  // The condition of the longer path wins: /lamps answers with 500 although everything under / is
  // down.
  Server().SetCondition("/lamps", Condition::Failing);
  EXPECT_EQ(Fetch({.url = At("/ping")}).result, ConnectionError);
  EXPECT_EQ(Fetch(HttpRequest::PostJson(At("/lamps"), "1")).status, 500);

  for (const char* prefix : {"/", "/lamps"}) Server().SetCondition(prefix, Condition::Up);
  EXPECT_EQ(Fetch(HttpRequest::PostJson(At("/lamps"), "1")).status, 200);
  // The handler's Json::Parse throws on "{", and the server turns that into a 400.
  EXPECT_EQ(Fetch(HttpRequest::PostJson(At("/lamps"), "{")).status, 400);
  // 2 << 20 is 2,097,152 bytes, which is over the server's limit for a body.
  EXPECT_EQ(Fetch(HttpRequest::PostJson(At("/lamps"), std::string(2 << 20, '1'))).status, 413);
  // The path is routed for POST only, so a GET does not find it.
  EXPECT_EQ(Fetch({.url = At("/lamps")}).status, 404);
}

TEST_F(HttpClient, SendsTheRequestsOfAFrameInTheirOrderOnTheConnectionThatItKeeps) {
  KeptServer server;
  std::vector<Task<HttpResponse>> replies;
  // All three are sent before a frame runs.
  for (const char* path : {"a", "b", "c"}) replies.push_back(Http::Get(server.url + path));
  Frames();
  // The body is empty because KeptServer looks only for blank lines; a body would end up in front
  // of the next request line.
  replies.push_back(Http::Send(HttpRequest::PostJson(server.url + "d", "")));
  Frames();
  // Each body is the number of arrival, so reply i must read i + 1. The fourth can succeed only on
  // the kept connection, as the listener is closed.
  for (std::size_t i = 0; i < replies.size(); ++i) EXPECT_EQ(replies[i].Result().body, std::to_string(i + 1));
  EXPECT_EQ(server.Received(), (std::vector<std::string>{"GET /a", "GET /b", "GET /c", "POST /d"}));
}

TEST_F(HttpClient, ASilentServerRunsIntoTheTimeOutIfThereIsOne) {
  Server().SetCondition("/ping", Condition::Silent);
  const auto limited = Http::Send({.url = At("/ping"), .timeoutSeconds = 2});
  const auto patient = Http::Get(At("/ping"));
  // The two waits add up to 2.1 seconds, just past the limit of 2.
  Seconds(1.9);
  EXPECT_FALSE(limited.IsDone());
  Seconds(0.2);
  EXPECT_EQ(limited.Result().result, ConnectionError);

  // The request without a limit is still waiting and is answered once the server is up again.
  Server().SetCondition("/ping", Condition::Up);
  Frames();
  EXPECT_EQ(patient.Result().body, "pong");
}

TEST_F(HttpClient, ALastRequestLeavesAtQuitAndASilentServerDoesNotHoldItUp) {
  // Shared with the handler, so the flag lives as long as either side needs it, and atomic because
  // the server may set it from another thread.
  const auto heard = std::make_shared<std::atomic<bool>>();
  Server().Route("POST", "/bye", [heard](const local::Request&) {
    *heard = true;
    return local::Response{};
  });
  Server().SetCondition("/ping", Condition::Silent);
  Http::Get(At("/ping"));
  Http::Send(HttpRequest::PostForm(At("/bye"), {}));

  const auto start = std::chrono::steady_clock::now();
  // No frame has run since the two calls, so quitting itself has to send the second request and
  // give up on the first.
  Restart();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_TRUE(*heard);
}

TEST_F(HttpClient, GivesTheLocalServersKeyToThatServerAlone) {
  const std::string key = Http::HeadersFor(At("/ping")).ValueOr(std::string(Http::kKeyHeader));
  // An empty key would make the comparisons below meaningless, since every text contains it.
  ASSERT_GE(key.size(), 32u);
  const std::string own = fmt::format("http://127.0.0.1:{}", Server().Port());
  // The same server under other spellings: by number and port, without a path, and with a query
  // directly after the port.
  for (const std::string& url : {At("/ping"), own + "/ping", own + "?x", own}) {
    EXPECT_EQ(Http::HeadersFor(url).ValueOr(std::string(Http::kKeyHeader)), key) << url;
  }
  EXPECT_EQ(Fetch({.url = own + "/ping"}).body, "pong");

  // Other servers of this machine, one of them behind an address that begins with the server's own.
  const std::function<std::string(std::string_view)> addresses[] = {
      [](std::string_view other) { return std::string(other); },
      [&](std::string_view other) {
        // What stands before the @ is user information, so this goes to the other server although
        // it begins with the own address. Comparing beginnings would give the key away.
        return fmt::format("{}@{}", own, other.substr(std::string_view("http://").size()));
      },
      [](std::string_view other) {
        return "http://localhost" + std::string(other.substr(std::strlen("http://127.0.0.1")));
      },
  };
  for (const auto& address : addresses) {
    // A new server for each address, because it answers only one request.
    RawServer other("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    const std::string url = address(other.url);
    EXPECT_FALSE(Http::HeadersFor(url).Find(std::string(Http::kKeyHeader))) << url;
    EXPECT_EQ(Fetch({.url = url}).result, Success) << url;
    EXPECT_THAT(other.Received(), Not(HasSubstr(key))) << url;
  }
  for (const std::string& line : Logged()) EXPECT_THAT(line, Not(HasSubstr(key)));
}

}  // namespace
