/*
 * Converts typed arguments to JSON values and hands them to the Android bridge as a static Java
 * call, whose result comes back as JSON.
 */
#include "core/device/android_util.h"

#include "core/extensions/list_ext.h"
#include "sdk/device/android_bridge.h"

namespace AndroidUtil {
namespace {

// A string list matches both overloads and the non-template one wins, so it becomes one nested
// array.
struct ToJava {
  Json operator()(const std::vector<std::string>& texts) const { return JavaArrayFromCS(texts); }
  Json operator()(const auto& value) const { return value; }
};

}  // namespace

Json::Array ProcessArrayString(const Arguments& args) {
  return ListExt::Map(args, [](const Argument& each) { return std::visit(ToJava(), each); });
}

Json JavaArrayFromCS(const std::vector<std::string>& values) { return Json::Array(values.begin(), values.end()); }

Json CallJavaStaticMethod(const std::string& className, const std::string& method, const Arguments& args) {
  return Use<sdk::AndroidBridge>().CallStatic(className, method, ProcessArrayString(args));
}

}  // namespace AndroidUtil
