/*
 * Answers static calls to the plug-in from one map of functions keyed by "class.method", and notes
 * every call on the way. The constructor defines the device's own queries; later definitions join
 * the same map, where CallStatic looks them up.
 */
#include "local/device/local_android.h"

#include "engine/app/application.h"
#include "local/device/call_record.h"

namespace local {
namespace {

std::string FullName(const std::string& className, const std::string& method) { return className + "." + method; }

}  // namespace

LocalAndroid::LocalAndroid() {
  Define("com.kivras.GameWithAdsActivity", "OnGameFirstFrame", [](const Json::Array&) { return Json(); });
  Define("com.kivras.GaidHelper", "getGAID", [](const Json::Array&) { return Json(kAdvertisingId); });
  Define("com.kivras.AndroidNative", "GetVersionCode",
         [](const Json::Array&) { return Json(Application::Current().Options().versionCode); });
}

void LocalAndroid::Define(const std::string& className, const std::string& method, Method body) {
  methods[FullName(className, method)] = std::move(body);
}

Json LocalAndroid::CallStatic(const std::string& className, const std::string& method, const Json::Array& args) {
  // Noted before the lookup, so a call to an undefined method is still in `calls` after the throw.
  Record(calls, {className, method, args});
  const std::string name = FullName(className, method);
  const auto found = methods.find(name);
  if (found == methods.end()) throw std::runtime_error("The plug-in has no method " + name);
  return found->second(args);
}

void LocalAndroid::RunOnActivity(const std::string& method, const Json::Array& args) {
  Record(calls, {"currentActivity", method, args});
}

int LocalAndroid::CountCalls(std::string_view method) const {
  // Compares the method name alone: classes that share one are counted together, and only over the
  // calls that Record has kept.
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.method == method; }));
}

}  // namespace local
