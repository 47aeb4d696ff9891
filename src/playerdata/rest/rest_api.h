#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/net/http.h"
#include "engine/prelude.h"
#include "playerdata/rest/web_request_builder.h"

namespace kivra {

/// A request that did not succeed: "HTTP ERROR ", what went wrong, and the address without its query.
struct RestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The HTTP client of the maker's services. An error status, a failed connection and a cut reply all fail the task with
/// a `RestError`. The typed requests give nothing for an empty or null reply, and a `DataError` for an unreadable one.
class RestAPI {
 public:
  /// The seconds that a GET or form POST may take; 0 is no limit.
  inline static AppLocal<int> timeOut;

  static Task<std::string> GET(std::string requestUrl, const RequestPairs& queries = {});
  static Task<std::string> POST(std::string requestUrl, const Form& form);

  template <class T>
  static Task<std::optional<T>> GET(std::string requestUrl, const RequestPairs& queries = {}) {
    return ReadReply<T>(GET(std::move(requestUrl), queries));
  }
  template <class T>
  static Task<std::optional<T>> POST(std::string requestUrl, const Form& form) {
    return ReadReply<T>(POST(std::move(requestUrl), form));
  }
  template <class T>
  static Task<std::optional<T>> POST(std::string requestUrl, const RequestPairs& data) {
    return POST<T>(std::move(requestUrl), WebRequestBuilder::BuilForm(data));
  }
  /// Posts a `K` as JSON and reads a `T`.
  template <class K, class T>
  static Task<std::optional<T>> POST(std::string requestUrl, const K& data) {
    return ReadReply<T>(PostJson(std::move(requestUrl), Serialize(data)));
  }

  template <class T>
  static std::string Serialize(const T& record) {
    return Archive::Write(record, {.enumsAsNumbers = true}).Dump();
  }
  /// Member names match in any case.
  template <class T>
  static std::optional<T> Deserialize(std::string_view json) {
    return Archive::Read<std::optional<T>>(ParseReply(json), {.source = "The reply", .ignoreCase = true});
  }

  static void LogRequest(std::string_view method, std::string_view uri);
  static void LogResponse(std::string_view method, std::string_view uri, std::string_view response);
  /// From the last "/" on.
  static std::string ShortifyURI(std::string_view uri);

 private:
  static Task<std::string> PostJson(std::string requestUrl, std::string json);
  static Json ParseReply(std::string_view text);

  template <class T>
  static Task<std::optional<T>> ReadReply(Task<std::string> reply) {
    co_return Deserialize<T>(co_await reply);
  }
};

}  // namespace kivra
