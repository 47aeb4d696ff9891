/*
 * Answers reads of remote values from the cloud backend's `RemoteValues`, falling back to the
 * caller's default. The scalar getters share one path that also registers the default when a read
 * throws, while records go through `ReadObject`, which registers nothing. A fetch starts once
 * `FirebaseManager` is up and reports its end back to it.
 */
#include "tracking/cloud/firebase_config_provider.h"

#include "sdk/cloud/remote_values.h"
#include "tracking/cloud/firebase_manager.h"

namespace kivra {

using sdk::RemoteValues;

void FirebaseConfigProvider::Init() {
  if (FirebaseManager::Initialized()) {
    Fetch();
  } else {
    // After a failed start no fetch follows, because that path raises `onInitializeFailed`
    // instead.
    FirebaseManager::onInitialized->Connect(this, &FirebaseConfigProvider::Fetch);
  }
}

Task<> FirebaseConfigProvider::Fetch() {
  FirebaseManager::NotifyRemoteConfigFetchedCompleted(co_await Use<RemoteValues>().FetchAndActivate());
}

void FirebaseConfigProvider::SetDefault(const std::string& key, const Json& defaultValue) {
  Use<RemoteValues>().SetDefaults({{key, defaultValue}});
}

// `T` comes from the default and not from the getter: `GetInt` reads through `GetLong`, and the
// cast narrows the result.
template <class T, class Getter>
T FirebaseConfigProvider::ReadOrRegister(const std::string& key, const T& defaultValue, Getter getter) {
  try {
    return static_cast<T>((Use<RemoteValues>().*getter)(key));
  } catch (const std::exception&) {
    SetDefault(key, defaultValue);
    return defaultValue;
  }
}

int FirebaseConfigProvider::GetInt(const std::string& key, int defaultValue) {
  return ReadOrRegister(key, defaultValue, &RemoteValues::GetLong);
}

std::int64_t FirebaseConfigProvider::GetLong(const std::string& key, std::int64_t defaultValue) {
  return ReadOrRegister(key, defaultValue, &RemoteValues::GetLong);
}

double FirebaseConfigProvider::GetDouble(const std::string& key, double defaultValue) {
  return ReadOrRegister(key, defaultValue, &RemoteValues::GetDouble);
}

std::string FirebaseConfigProvider::GetString(const std::string& key, const std::string& defaultValue) {
  return ReadOrRegister(key, defaultValue, &RemoteValues::GetString);
}

bool FirebaseConfigProvider::GetBool(const std::string& key, bool defaultValue) {
  return ReadOrRegister(key, defaultValue, &RemoteValues::GetBool);
}

void FirebaseConfigProvider::ReadObject(const std::string& key, const ObjectReader& read) {
  // Thrown outside the `try`, so a null default reaches the caller instead of being swallowed like
  // a bad value.
  if (!read) throw std::invalid_argument("defaultValue must not null!");
  try {
    const std::string text = Use<RemoteValues>().GetString(key);
    if (!text.empty()) read(Json::Parse(text));
  } catch (const std::exception&) {
    // A missing or mistyped value leaves the default as it is.
  }
}

}  // namespace kivra
