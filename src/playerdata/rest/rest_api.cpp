/*
 * Sends requests through `Http::Send` and turns each reply into its text or an error. GET and form
 * POST share `Exchange`, while `PostJson` sends on its own; both ways end in `BodyOf`, which
 * throws for a failed response, so a caller that receives text has a successful reply.
 */
#include "playerdata/rest/rest_api.h"

#include "core/config/global_config.h"
#include "engine/text/strings.h"

namespace kivra {
namespace {

std::string BodyOf(HttpResponse response, std::string_view method, std::string_view requestUrl) {
  if (!response.Succeeded()) throw RestError(fmt::format("HTTP ERROR {} {}", response.error, requestUrl));
  if (GlobalConfig::LogRestApi()) RestAPI::LogResponse(method, requestUrl, response.body);
  return std::move(response.body);
}

Task<std::string> Exchange(HttpRequest request, std::string requestUrl) {
  if (GlobalConfig::LogRestApi()) RestAPI::LogRequest(request.method, request.url);
  request.timeoutSeconds = *RestAPI::timeOut;
  co_return BodyOf(co_await Http::Send(request), request.method, requestUrl);
}

}  // namespace

Task<std::string> RestAPI::GET(std::string requestUrl, const RequestPairs& queries) {
  // This is no coroutine: the request is built from `queries` before it returns, and `Exchange`
  // holds its arguments by value, so the caller's pairs need not outlive the call. `requestUrl` is
  // copied, not moved, as the two arguments are evaluated in no fixed order.
  return Exchange(WebRequestBuilder::Get(requestUrl, queries), requestUrl);
}

Task<std::string> RestAPI::POST(std::string requestUrl, const Form& form) {
  return Exchange(WebRequestBuilder::Post(requestUrl, form), requestUrl);
}

Task<std::string> RestAPI::PostJson(std::string requestUrl, std::string json) {
  HttpRequest request = HttpRequest::PostJson(requestUrl, std::move(json));
  request.headers["Accept"] = "application/json";
  HttpResponse response = co_await Http::Send(std::move(request));
  // Logged before `BodyOf`, which takes the response away or throws.
  if (response.Succeeded()) {
    // The body may hold tokens, so it stays out of an ordinary log.
    Log::Info("{0} : {1}", response.status, GlobalConfig::LogRestApi() ? response.body : "");
  } else {
    Log::Error("{0} : {1}", response.status, response.error);
  }
  co_return BodyOf(std::move(response), "POST", requestUrl);
}

// Blank text becomes null here, since a parser would find no value in it.
Json RestAPI::ParseReply(std::string_view text) { return Strings::Trim(text).empty() ? Json() : Json::Parse(text); }

void RestAPI::LogRequest(std::string_view method, std::string_view uri) { Log::Info("RestAPI-{}: {}", method, uri); }

void RestAPI::LogResponse(std::string_view method, std::string_view uri, std::string_view response) {
  Log::Info("RestAPI-{}-res: {}\n{}", method, ShortifyURI(uri), response);
}

std::string RestAPI::ShortifyURI(std::string_view uri) {
  // "a/b/score" gives "/score"; a text without a slash stays whole.
  const std::size_t slash = uri.rfind('/');
  return std::string(slash == uri.npos ? uri : uri.substr(slash));
}

}  // namespace kivra
