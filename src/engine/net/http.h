#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "engine/net/form.h"
#include "engine/routines/task.h"

namespace engine {

using HttpHeaders = OrderedMap<std::string, std::string>;

struct HttpRequest {
  static HttpRequest Get(std::string url);
  static HttpRequest PostForm(std::string url, const Form& form);
  static HttpRequest PostJson(std::string url, std::string json);

  std::string method = "GET";
  /// http or https only. Certificates are always checked.
  std::string url;
  /// A control character in a name or value fails the request.
  HttpHeaders headers;
  std::string body;
  /// In real time; 0 is no limit.
  double timeoutSeconds = 0;
  std::size_t maxReplyBytes = 16 << 20;
};

struct HttpResponse {
  enum class Result {
    Success,
    /// The server answered with a status of 400 or above.
    StatusError,
    /// No answer: a bad request, an unreachable host, a refused or dropped connection, a bad certificate, a time-out.
    ConnectionError,
    /// The body was cut short or is too large.
    IncompleteBody,
  };

  bool Succeeded() const { return result == Result::Success; }

  Result result = Result::ConnectionError;
  /// 0 when there was no answer.
  int status = 0;
  /// What went wrong, for a log; empty on success.
  std::string error;
  /// Names in lower case.
  HttpHeaders headers;
  std::string body;
};

namespace Http {

/// The task never fails: look at the response. It ends in a later frame, which in stepped mode is the next one.
/// The request goes out whether or not anybody awaits it.
Task<HttpResponse> Send(HttpRequest request);
Task<HttpResponse> Get(std::string url);

/// Requests to a mapped host carry the calendar's UTC time in this header, so that a stand-in keeps the game's time.
inline constexpr std::string_view kClockHeader = "x-client-time";
/// Requests to the address of a host mapped with a key carry that key in this header, and no other request does.
inline constexpr std::string_view kKeyHeader = "x-local-key";

/// Sends what is addressed to `host` to `address` ("127.0.0.1:4711"). A ".test" host that is not mapped is unreachable.
/// A server there that answers only this game gives the `key` that proves it.
void MapHost(std::string host, std::string address, std::string key = {});
/// `url` with its host mapped, for whatever fetches it by other means.
std::string Resolve(std::string_view url);
/// The headers that a request to `url` carries besides its own, for whatever fetches it by other means.
HttpHeaders HeadersFor(std::string_view url);

/// Stepped mode does not hold up a frame for addresses that begin with `urlPrefix` while they are `silent`.
void ExpectSilence(const std::string& urlPrefix, bool silent);

// For the application.
/// Moves the requests on and resumes those who wait for the finished ones.
void Poll();
/// Gives the requests that have not left yet a moment to do so, before the application ends.
void Flush();

}  // namespace Http

namespace Network {

/// While this is false every request ends as a connection error. True when an application starts.
bool IsReachable();
void SetReachable(bool reachable);

}  // namespace Network
}  // namespace engine
