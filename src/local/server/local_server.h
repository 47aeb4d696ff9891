#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/http.h"
#include "engine/prelude.h"
#include "local/server/reception.h"

namespace local {

struct Request {
  /// The field of that name in the query or else the form, or empty.
  std::string Field(std::string_view name) const;

  std::string method;
  /// Decoded, without the query. A double slash stays.
  std::string path;
  Form query;
  /// Names in lower case.
  HttpHeaders headers;
  std::string body;
  /// The body's fields, when it is a URL-encoded form.
  Form form;
  /// When it was sent, in UTC by the game's calendar, which tests can move. The handlers' clock.
  DateTime time;
  /// The server's own clock: the game's calendar when the server started, moved on with the system's clock. It tells a
  /// `time` that the game could have sent from one that it could not.
  DateTime serverTime;
};

struct Response {
  static Response FromJson(const Json& json, int status = 200);
  static Response FromText(std::string text, int status = 200);

  int status = 200;
  std::string contentType;
  std::string body;
};

/// The one HTTP server behind all stand-ins, on a free port of 127.0.0.1: `Service<local::LocalServer>()`.
/// Settings name it as `kUrl`, whatever the port. It keeps a real server's limits, so that clients that send slowly or
/// too much cannot keep it from answering the game.
///
/// It answers only the game that started it. Any process of this machine can reach the port, and any web page too,
/// by a form or by a name of its own that it points at 127.0.0.1. So a request whose Host is not "127.0.0.1:port", or
/// that carries an Origin (which browsers add to what a page sends, and the game's client never does), is refused with
/// 403; one without the key that the server makes at each start, and gives only to the game's client, with 401. All of
/// that is decided before any body is read. The log tells of the first refusal for each reason at once, and of the
/// rest in one line a minute with how many there were.
class LocalServer {
 public:
  static constexpr std::string_view kHost = "local.quendel.test";
  static constexpr std::string_view kUrl = "http://local.quendel.test";
  static constexpr std::size_t kMaxBodyBytes = ServerLimits{}.maxBodyBytes;

  /// Handlers run one at a time, off the main thread, until the server goes. So they must not touch the engine's state
  /// (services, `Ref`, clocks, random numbers) and must own what they use: capture a `std::shared_ptr`, not `this`.
  /// A `DataError` that leaves one is answered with 400, any other exception with 500.
  using Handler = std::function<Response(const Request&)>;

  enum class Condition {
    Up,
    /// Answers 500.
    Failing,
    /// Requests end as connection errors.
    Down,
    /// Takes requests and answers nothing until the condition changes.
    Silent,
  };

  LocalServer();
  explicit LocalServer(ServerLimits limits);
  ~LocalServer();

  /// Replaces an earlier route of the same method and path.
  void Route(std::string method, std::string path, Handler handler);
  /// For paths that have no route of their own. The longest prefix wins.
  void RoutePrefix(std::string method, std::string pathPrefix, Handler handler);
  /// Lets the paths that begin with `pathPrefix` be answered without the key: pages that the player's browser opens,
  /// which cannot carry it and hold nothing of the player's.
  void MakePublic(std::string pathPrefix);

  /// Makes the paths that begin with `pathPrefix` misbehave, until it is set `Up` again. "/" is the whole server.
  void SetCondition(const std::string& pathPrefix, Condition condition);

  /// 0 when the system would not let the server listen; requests to it then fail.
  int Port() const;

 private:
  class Listener;
  std::unique_ptr<Listener> listener;
};

}  // namespace local
