/*
 * Receives analytics posts on the local server, checks their fields, and journals the accepted
 * ones. The route and the object share one journal, which `Posts` lets others read.
 */
#include "local/analytics/local_analytics_server.h"

#include "engine/data/crypto.h"
#include "local/server/local_server.h"

namespace local {
namespace {

constexpr std::string_view kOpening = "openApp/";
constexpr std::string_view kNoUserId = "0";

struct RequiredField {
  /// Empty for every post.
  std::string_view post;
  std::string_view field;
};

// Names are compared whole, so the slash at the end counts: "adEvent" has none, while "closeApp/"
// does.
constexpr RequiredField kRequiredFields[] = {
    {"", "gameId"},
    {"", "userID"},
    {kOpening, "appVersion"},
    {kOpening, "osVersion"},
    {"userLogin/", "authId"},
    {"closeApp/", "avgSession"},
    {"adEvent", "adType"},
    {"adEvent", "adStatus"},
    {"iapEvent", "iapStatus"},
    {"iapEvent", "productID"},
};

Response Receive(Journal& posts, const Request& request) {
  const std::string name = request.path.substr(std::string_view(LocalAnalyticsServer::kPath).size());
  for (const auto& [post, field] : kRequiredFields) {
    // Throws at the first missing field, before the journal is touched, so a refused post leaves
    // no entry.
    if ((post.empty() || post == name) && !request.form.Find(field))
      throw DataError(fmt::format("{} is missing", field));
  }
  posts.Append(request.time, name, ToValues(request.form.fields));

  Json::Map reply{{"message", "ok"}};
  if (name == kOpening) {
    const std::string known = request.Field("userID");
    // Only the opening post is answered with an id. A `userID` of "0" gets a new one, and another,
    // such as "abc", comes back unchanged.
    reply["userID"] = known == kNoUserId ? Crypto::NewGuid() : known;
  }
  return Response::FromJson(reply);
}

}  // namespace

LocalAnalyticsServer::LocalAnalyticsServer() {
  // The handler holds its own share of the journal, so the journal lives as long as the route
  // does.
  Service<LocalServer>().RoutePrefix("POST", kPath,
                                     [posts = posts](const Request& request) { return Receive(*posts, request); });
}

}  // namespace local
