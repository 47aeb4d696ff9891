#pragma once

#include <string>

#include "engine/data/json.h"

namespace sdk {

/// The static methods of the Android plug-in's classes.
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  /// The method's result, null if it has none. Throws when there is no such method or it fails.
  virtual engine::Json CallStatic(const std::string& className, const std::string& method,
                                  const engine::Json::Array& args) = 0;
  /// Has the current activity run one of its methods, later and on its own thread.
  virtual void RunOnActivity(const std::string& method, const engine::Json::Array& args) = 0;
};

}  // namespace sdk
