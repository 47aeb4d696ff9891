/*
 * Forwards static reads of remote values to the current provider, which is looked up at each call
 * so that `Init` can swap the default-only one for the cloud one.
 */
#include "tracking/cloud/remote_config.h"

#include "tracking/cloud/firebase_config_provider.h"

namespace kivra {

void RemoteConfig::Init() {
  *configProvider = std::make_unique<FirebaseConfigProvider>();
  Provider().Init();
}

// `configProvider` holds null until `Init`, and the shared `DefaultConfigProvider` answers in its
// place.
RemoteConfigProvider& RemoteConfig::Provider() {
  return *configProvider ? **configProvider : Service<DefaultConfigProvider>();
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) { return Provider().GetInt(key, defaultValue); }

std::int64_t RemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue) {
  return Provider().GetLong(key, defaultValue);
}

double RemoteConfig::GetDouble(const std::string& key, double defaultValue) {
  return Provider().GetDouble(key, defaultValue);
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) {
  return Provider().GetString(key, defaultValue);
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) { return Provider().GetBool(key, defaultValue); }

}  // namespace kivra
