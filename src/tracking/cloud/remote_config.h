#pragma once

#include <cstdint>
#include <string>

#include "tracking/cloud/remote_config_provider.h"

namespace kivra {

/// The values that can be tuned after release. Until `Init` every read gives its default.
class RemoteConfig {
 public:
  /// Switches to the cloud backend's values and fetches the latest.
  static void Init();

  static int GetInt(const std::string& key, int defaultValue);
  static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
  static double GetDouble(const std::string& key, double defaultValue);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static bool GetBool(const std::string& key, bool defaultValue);

  template <class T>
  static T Get(const std::string& key, T defaultValue) {
    return Provider().Get(key, std::move(defaultValue));
  }
  template <class T>
  static T GetObject(const std::string& key, T defaultValue) {
    return Get(key, std::move(defaultValue));
  }

 private:
  static RemoteConfigProvider& Provider();

  inline static AppLocal<std::unique_ptr<RemoteConfigProvider>> configProvider;
};

}  // namespace kivra
