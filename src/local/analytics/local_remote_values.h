#pragma once

#include <string>

#include "engine/prelude.h"
#include "sdk/cloud/remote_values.h"

namespace local {

/// Stands in for remote configuration. A fetch brings the values of "StandIns/RemoteValues.json" into force, and they
/// stay so across runs. Like the real ones, values are text that each getter reads in its own way.
class LocalRemoteValues final : public sdk::RemoteValues, public Object {
 public:
  /// What the next fetch gets.
  Json::Map published;
  /// What the game last registered. It is never read back, so a missing key stays missing.
  Json::Map defaults;
  bool fetchFails = false;

  LocalRemoteValues();

  /// Publishes a value and brings it into force at once.
  void Set(const std::string& key, const Json& value) { published[key] = active[key] = value; }

  Task<bool> FetchAndActivate() override;
  void SetDefaults(const Json::Map& values) override { defaults = values; }
  std::int64_t GetLong(const std::string& key) const override;
  double GetDouble(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  bool GetBool(const std::string& key) const override;

 private:
  Json::Map active;
};

}  // namespace local
