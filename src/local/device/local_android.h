#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "sdk/device/android_bridge.h"

namespace local {

/// Stands in for the Android plug-in. It answers the device's own queries, and other stand-ins add their classes.
class LocalAndroid final : public sdk::AndroidBridge {
 public:
  using Method = std::function<Json(const Json::Array& args)>;
  struct Call {
    std::string className;
    std::string method;
    Json::Array args;
  };

  /// Not all zeros, which would mean that the owner has opted out and keep the offer wall from starting.
  static constexpr const char* kAdvertisingId = "10ca1000-0000-4000-8000-000000000001";

  LocalAndroid();

  /// Adds a static method, or replaces one.
  void Define(const std::string& className, const std::string& method, Method body);

  Json CallStatic(const std::string& className, const std::string& method, const Json::Array& args) override;
  /// Is only recorded.
  void RunOnActivity(const std::string& method, const Json::Array& args) override;

  /// The latest calls, oldest first.
  std::vector<Call> calls;
  int CountCalls(std::string_view method) const;

 private:
  std::map<std::string, Method> methods;
};

}  // namespace local
