#include "local/server/local_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/data/crypto.h"
#include "engine/text/utf8.h"
#include "local/server/router.h"
#include "local/server/workers.h"

namespace local {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
/// For each write of an answer: a client that takes nothing for so long is gone.
constexpr int kWriteMilliseconds = 5000;

/// Waits until `socket` is ready for `events`, or the time is up; false then.
bool WaitFor(int socket, short events, int milliseconds) {
  pollfd ready{.fd = socket, .events = events};
  int result;
  do {
    result = poll(&ready, 1, std::max(milliseconds, 0));
  } while (result < 0 && errno == EINTR);
  return result > 0;
}

/// A connection whose request has arrived whole. Reading takes only what was received, so that no client, whatever
/// it says of its length, can keep a worker waiting.
class ArrivedStream final : public httplib::Stream {
 public:
  explicit ArrivedStream(const Reception::Arrival& arrival) : arrival(arrival) {}

  bool is_readable() const override { return taken < arrival.bytes.size(); }
  bool is_writable() const override { return WaitFor(Socket(), POLLOUT, kWriteMilliseconds); }

  ssize_t read(char* into, size_t size) override {
    const std::size_t count = std::min(size, arrival.bytes.size() - taken);
    std::copy_n(arrival.bytes.data() + taken, count, into);
    taken += count;
    return static_cast<ssize_t>(count);
  }
  ssize_t write(const char* bytes, size_t size) override {
    if (!is_writable()) return -1;
    return send(Socket(), bytes, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Name(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Name(getsockname, ip, port); }
  socket_t socket() const override { return Socket(); }

 private:
  int Socket() const { return arrival.socket; }
  void Name(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    char text[INET_ADDRSTRLEN] = "";
    if (get(Socket(), reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    }
    ip = text;
    port = ntohs(address.sin_port);
  }

  const Reception::Arrival& arrival;
  std::size_t taken = 0;
};

/// Hands each new connection to the reception, which sends its request on to the workers once it has arrived, and
/// takes the connection back after the answer for the client's next request. The library would give every connection
/// a thread of its own, for as long as the client cares to keep it.
class BoundedServer final : public httplib::Server {
 public:
  BoundedServer(ServerLimits limits, RefusalLog& refusals, Reception::Admission admission)
      : requestsPerConnection(limits.requestsPerConnection),
        // Nothing arrives before the server listens, so the workers are there for the first request.
        reception(limits, refusals, std::move(admission),
                  [this](Reception::Arrival arrival) {
                    workers.Give([this, arrival = std::move(arrival)]() mutable { Answer(std::move(arrival)); });
                  }),
        workers(limits.workers) {
    // The library's accepting thread only passes the connection on.
    new_task_queue = [] { return new AtOnce; };
    // What the answers' Keep-Alive header tells the client.
    set_keep_alive_max_count(limits.requestsPerConnection);
    set_keep_alive_timeout(std::chrono::ceil<std::chrono::seconds>(limits.idleTime).count());
  }
  /// The connections that are arriving or kept are hung up on, then the answers under way are waited for, and their
  /// connections closed.
  ~BoundedServer() override { reception.Stop(); }

 private:
  class AtOnce final : public httplib::TaskQueue {
   public:
    void enqueue(std::function<void()> work) override { work(); }
    void shutdown() override {}
  };

  bool process_and_close_socket(socket_t socket) override {
    reception.Admit(socket);
    return true;
  }

  void Answer(Reception::Arrival arrival) {
    const bool last = arrival.answeredBefore + 1 >= requestsPerConnection;
    ArrivedStream stream(arrival);
    // Closed as well after a request that asks for it, one of HTTP/1.0 that does not ask to be kept, and a failed
    // answer.
    bool closed = false;
    if (process_request(stream, last, closed, [](httplib::Request&) {}) && !closed && !last) {
      return reception.Keep(std::move(arrival));
    }
    ::shutdown(arrival.socket, SHUT_RDWR);
    close(arrival.socket);
  }

  const std::size_t requestsPerConnection;
  Reception reception;
  Workers workers;
};

std::int64_t SystemMilliseconds() {
  return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

/// In the same time however much of it matches.
bool IsKey(std::string_view given, std::string_view key) {
  unsigned char difference = given.size() != key.size();
  for (std::size_t i = 0; i < key.size(); ++i) difference |= (i < given.size() ? given[i] : 0) ^ key[i];
  return difference == 0;
}

/// The head of a request as the HTTP library read it.
RequestHead HeadOf(const httplib::Request& raw) {
  RequestHead head{
      .method = raw.method, .path = raw.path, .bodyLength = raw.get_header_value<std::uint64_t>("Content-Length")};
  for (const auto& [name, value] : raw.headers) head.headers.emplace_back(name, value);
  return head;
}

using Refusal = RefusalLog::Refusal;

constexpr Refusal kForeignHost{"403 Forbidden", "its Host is not the server's own address"};
constexpr Refusal kFromAPage{"403 Forbidden", "it carries an Origin, as what a web page sends does"};
constexpr Refusal kNoKey{"401 Unauthorized", "it does not carry the key that the server gave the game"};
constexpr Refusal kNoBodyTaken{"413 Content Too Large", "its path takes no body"};
constexpr Refusal kNoRoute{"404 Not Found", "its body is for a path of no route"};

Request Translate(const httplib::Request& raw, std::string body, std::int64_t clockShift) {
  Request request{.method = raw.method, .path = raw.path, .body = std::move(body)};
  if (const std::size_t mark = raw.target.find('?'); mark != std::string::npos) {
    request.query = Form::Parse(raw.target.substr(mark + 1));
  }
  for (const auto& [name, value] : raw.headers) request.headers[Utf8::ToLower(name)] = value;
  if (request.headers.ValueOr("content-type").starts_with("application/x-www-form-urlencoded")) {
    request.form = Form::Parse(request.body);
  }
  const DateTime systemTime = DateTime::FromUnixMilliseconds(SystemMilliseconds());
  request.time = DateTime::Parse(request.headers.ValueOr(Http::kClockHeader)).value_or(systemTime);
  request.serverTime = DateTime::FromUnixMilliseconds(SystemMilliseconds() + clockShift);
  return request;
}

}  // namespace

class LocalServer::Listener {
 public:
  explicit Listener(ServerLimits limits)
      : maxBodyBytes(limits.maxBodyBytes),
        refusals(limits.refusalsTold),
        server(limits, refusals, std::bind_front(&Listener::Refusing, this)) {
    // In place of the library's options, which would let other processes share the port.
    server.set_socket_options([this](socket_t made) { listeningSocket = made; });
    server.set_tcp_nodelay(true).set_payload_max_length(maxBodyBytes);

    server.Get(kAnyPath, [this](const httplib::Request& raw, httplib::Response& out) {
      if (!Refused(raw, out)) Serve(raw, {}, out);
    });
    const httplib::Server::HandlerWithContentReader withBody = std::bind_front(&Listener::ServeWithBody, this);
    server.Post(kAnyPath, withBody).Put(kAnyPath, withBody).Patch(kAnyPath, withBody).Delete(kAnyPath, withBody);

    port = std::max(server.bind_to_any_port(kLoopback), 0);
    if (port == 0) return;
    ownHost = fmt::format("{}:{}", kLoopback, port);
    // The library's queue holds five connections; one more in a burst would be delayed by a second.
    listen(listeningSocket, SOMAXCONN);
    fcntl(listeningSocket, F_SETFD, FD_CLOEXEC);
    listening = std::async(std::launch::async, [this] { server.listen_after_bind(); });
  }

  ~Listener() {
    router.Close();
    if (port == 0) return;
    // A server that has not begun to listen would miss the request to stop.
    while (!server.is_running() && listening.wait_for(std::chrono::microseconds(100)) != std::future_status::ready) {
    }
    server.stop();
    listening.wait();
  }

  Router router;
  int port = 0;
  const std::string key = Crypto::ToHex(Crypto::RandomBytes(32));

 private:
  static constexpr const char* kAnyPath = ".*";

  void ServeWithBody(const httplib::Request& raw, httplib::Response& out, const httplib::ContentReader& read) {
    if (Refused(raw, out)) return;
    std::string body;
    const bool hasBody = raw.has_header("Content-Length") || raw.has_header("Transfer-Encoding");
    const auto append = [&](const char* data, std::size_t size) {
      return body.append(data, size).size() <= maxBodyBytes;
    };
    if (raw.is_multipart_form_data()) {
      out.status = 415;
    } else if (!hasBody || read(append)) {
      Serve(raw, std::move(body), out);
    }
  }

  /// Whether a request is the game's own, or a page that the player's browser opens. The reception asks before it
  /// reads any body, so that no other request ever reaches a worker.
  std::optional<Refusal> Refusing(const RequestHead& head) {
    const std::vector<std::string_view> hosts = head.Values("Host");
    if (hosts.size() != 1 || hosts[0] != ownHost) return kForeignHost;
    if (!head.Values("Origin").empty()) return kFromAPage;
    const std::vector<std::string_view> keys = head.Values(Http::kKeyHeader);
    const bool ownKey = keys.size() == 1 && IsKey(keys[0], key);
    // A browser opens a page; it sends nothing to one.
    if (!ownKey && !(head.method == "GET" && router.IsPublic(head.path))) return kNoKey;
    // The game sends no body with a GET, so a route for one reads none.
    if (head.bodyLength > 0 && (head.method == "GET" || head.method == "HEAD")) return kNoBodyTaken;
    if (head.bodyLength > 0 && !router.HasRoute(head.method, head.path)) return kNoRoute;
    return std::nullopt;
  }

  /// The same question of the HTTP library's own reading, which the reception's strict one should leave no room to
  /// differ from.
  bool Refused(const httplib::Request& raw, httplib::Response& out) {
    const std::optional<Refusal> refusal = Refusing(HeadOf(raw));
    if (!refusal) return false;
    refusals.Add(*refusal, fmt::format("{} {}", raw.method, raw.path));
    out.status = refusal->Code();
    return true;
  }

  void Serve(const httplib::Request& raw, std::string body, httplib::Response& out) {
    Response response = router.Answer(Translate(raw, std::move(body), clockShift));
    out.status = response.status;
    out.body = std::move(response.body);
    if (!response.contentType.empty()) out.set_header("Content-Type", response.contentType);
  }

  const std::size_t maxBodyBytes;
  /// From the system's clock to the game's calendar, which a test or a stepped run may have moved.
  const std::int64_t clockShift = Calendar::UtcNow().UnixMilliseconds() - SystemMilliseconds();
  /// "127.0.0.1:port", the only Host that the game's client names.
  std::string ownHost;
  /// Outlives the server, which tells it of every refusal.
  RefusalLog refusals;
  BoundedServer server;
  socket_t listeningSocket = INVALID_SOCKET;
  std::future<void> listening;
};

std::string Request::Field(std::string_view name) const {
  return query.Find(name).value_or(form.Find(name).value_or(""));
}

Response Response::FromJson(const Json& json, int status) { return {status, "application/json", json.Dump()}; }

Response Response::FromText(std::string text, int status) {
  return {status, "text/plain; charset=utf-8", std::move(text)};
}

LocalServer::LocalServer() : LocalServer(ServerLimits{}) {}

LocalServer::LocalServer(ServerLimits limits) : listener(std::make_unique<Listener>(limits)) {
  if (Port() == 0) {
    Log::Warning("The local server cannot listen on {}, so the game plays as if it were offline", kLoopback);
    return;
  }
  Http::MapHost(std::string(kHost), fmt::format("{}:{}", kLoopback, Port()), listener->key);
  Route("GET", "/ping", [](const Request&) { return Response::FromText("pong"); });
}

LocalServer::~LocalServer() = default;

void LocalServer::Route(std::string method, std::string path, Handler handler) {
  listener->router.Add(std::move(method), std::move(path), std::move(handler));
}

void LocalServer::RoutePrefix(std::string method, std::string pathPrefix, Handler handler) {
  listener->router.AddPrefix(std::move(method), std::move(pathPrefix), std::move(handler));
}

void LocalServer::MakePublic(std::string pathPrefix) { listener->router.AddPublic(std::move(pathPrefix)); }

void LocalServer::SetCondition(const std::string& pathPrefix, Condition condition) {
  listener->router.SetCondition(pathPrefix, condition);
  Http::ExpectSilence(std::string(kUrl) + pathPrefix, condition == Condition::Silent);
}

int LocalServer::Port() const { return listener->port; }

}  // namespace local
