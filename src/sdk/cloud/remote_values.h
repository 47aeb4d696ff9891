#pragma once

#include <cstdint>
#include <string>

#include "engine/data/json.h"
#include "engine/routines/task.h"

namespace sdk {

/// The cloud backend's remote configuration.
class RemoteValues {
 public:
  virtual ~RemoteValues() = default;

  /// Whether new values came into force. Never ends inside the call.
  virtual engine::Task<bool> FetchAndActivate() = 0;
  /// Tells the backend what the application uses in place of values that it lacks.
  virtual void SetDefaults(const engine::Json::Map& defaults) = 0;

  // Each throws when the key has no value, or none of that type.
  virtual std::int64_t GetLong(const std::string& key) const = 0;
  virtual double GetDouble(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
  virtual bool GetBool(const std::string& key) const = 0;
};

}  // namespace sdk
