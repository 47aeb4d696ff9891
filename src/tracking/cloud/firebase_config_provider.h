#pragma once

#include "tracking/cloud/remote_config_provider.h"

namespace kivra {

/// Reads the cloud backend's remote configuration.
class FirebaseConfigProvider final : public RemoteConfigProvider {
 public:
  /// Fetches the latest values: now, or as soon as the backend has started.
  void Init() override;
  void SetDefault(const std::string& key, const Json& defaultValue) override;
  /// Keeps the low 32 bits.
  int GetInt(const std::string& key, int defaultValue) override;
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
  double GetDouble(const std::string& key, double defaultValue) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  bool GetBool(const std::string& key, bool defaultValue) override;

 private:
  void ReadObject(const std::string& key, const ObjectReader& read) override;
  Task<> Fetch();

  template <class T, class Getter>
  T ReadOrRegister(const std::string& key, const T& defaultValue, Getter getter);
};

}  // namespace kivra
