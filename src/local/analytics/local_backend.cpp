/*
 * Hands out tokens made anew for each `LocalBackend`, and journals analytics events while
 * collection is on.
 */
#include "local/analytics/local_backend.h"

#include "engine/data/crypto.h"

namespace local {

LocalBackend::LocalBackend() : installationToken(Crypto::NewGuid()), messagingToken(Crypto::NewGuid()) {}

void LocalBackend::RequestPermission() {
  permissionRequested = true;
  HandOutToken();
}

Task<> LocalBackend::HandOutToken() {
  // Lets `RequestPermission` return before listeners get the token.
  co_await NextFrame();
  onTokenReceived.Raise(messagingToken);
}

void LocalAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
  if (!collecting) return;
  Json::Map values;
  for (const auto& [key, parameter] : parameters)
    values[key] = std::visit([](const auto& v) { return Json(v); }, parameter);
  events.Append(Calendar::UtcNow(), name, std::move(values));
}

}  // namespace local
