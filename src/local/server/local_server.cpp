#include "local/server/local_server.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <future>
#include <list>

#include "engine/text/utf8.h"
#include "local/server/router.h"

namespace local {
namespace {

constexpr const char* kLoopback = "127.0.0.1";

/// A thread for each connection: none idles, and requests that are kept waiting cannot starve the others.
class ConnectionThreads final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> serve) override {
    running.remove_if(
        [](const auto& each) { return each.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    running.push_back(std::async(std::launch::async, std::move(serve)));
  }
  void shutdown() override { running.clear(); }

 private:
  std::list<std::future<void>> running;
};

Request Translate(const httplib::Request& raw, std::string body) {
  Request request{.method = raw.method, .path = raw.path, .body = std::move(body)};
  if (const std::size_t mark = raw.target.find('?'); mark != std::string::npos) {
    request.query = Form::Parse(raw.target.substr(mark + 1));
  }
  for (const auto& [name, value] : raw.headers) request.headers[Utf8::ToLower(name)] = value;
  if (request.headers.ValueOr("content-type").starts_with("application/x-www-form-urlencoded")) {
    request.form = Form::Parse(request.body);
  }
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto systemTime = DateTime::FromUnixMilliseconds(sinceEpoch / std::chrono::milliseconds(1));
  request.time = DateTime::Parse(request.headers.ValueOr(Http::kClockHeader)).value_or(systemTime);
  return request;
}

}  // namespace

class LocalServer::Listener {
 public:
  Listener() {
    server.new_task_queue = [] { return new ConnectionThreads; };
    // No idle connection is left to wait for at the end.
    server.set_keep_alive_max_count(1).set_keep_alive_timeout(1);
    // In place of the library's options, which would let other processes share the port.
    server.set_socket_options([this](socket_t made) { listeningSocket = made; });
    server.set_tcp_nodelay(true).set_payload_max_length(kMaxBodyBytes);

    server.Get(kAnyPath, [this](const httplib::Request& raw, httplib::Response& out) { Serve(raw, {}, out); });
    const httplib::Server::HandlerWithContentReader withBody = std::bind_front(&Listener::ServeWithBody, this);
    server.Post(kAnyPath, withBody).Put(kAnyPath, withBody).Patch(kAnyPath, withBody).Delete(kAnyPath, withBody);

    port = std::max(server.bind_to_any_port(kLoopback), 0);
    if (port == 0) return;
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

 private:
  static constexpr const char* kAnyPath = ".*";

  void ServeWithBody(const httplib::Request& raw, httplib::Response& out, const httplib::ContentReader& read) {
    std::string body;
    const bool hasBody = raw.has_header("Content-Length") || raw.has_header("Transfer-Encoding");
    const auto append = [&](const char* data, std::size_t size) {
      return body.append(data, size).size() <= kMaxBodyBytes;
    };
    if (raw.is_multipart_form_data()) {
      out.status = 415;
    } else if (!hasBody || read(append)) {
      Serve(raw, std::move(body), out);
    }
  }

  void Serve(const httplib::Request& raw, std::string body, httplib::Response& out) {
    Response response = router.Answer(Translate(raw, std::move(body)));
    out.status = response.status;
    out.body = std::move(response.body);
    if (!response.contentType.empty()) out.set_header("Content-Type", response.contentType);
  }

  httplib::Server server;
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

LocalServer::LocalServer() : listener(std::make_unique<Listener>()) {
  if (Port() == 0) {
    Log::Warning("The local server cannot listen on {}, so the game plays as if it were offline", kLoopback);
    return;
  }
  Http::MapHost(std::string(kHost), fmt::format("{}:{}", kLoopback, Port()));
  Route("GET", "/ping", [](const Request&) { return Response::FromText("pong"); });
}

LocalServer::~LocalServer() = default;

void LocalServer::Route(std::string method, std::string path, Handler handler) {
  listener->router.Add(std::move(method), std::move(path), std::move(handler));
}

void LocalServer::RoutePrefix(std::string method, std::string pathPrefix, Handler handler) {
  listener->router.AddPrefix(std::move(method), std::move(pathPrefix), std::move(handler));
}

void LocalServer::SetCondition(const std::string& pathPrefix, Condition condition) {
  listener->router.SetCondition(pathPrefix, condition);
  Http::ExpectSilence(std::string(kUrl) + pathPrefix, condition == Condition::Silent);
}

int LocalServer::Port() const { return listener->port; }

}  // namespace local
