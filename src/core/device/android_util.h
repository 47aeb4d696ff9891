#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/prelude.h"

/// Static calls into the Android plug-in. An error of the call reaches the caller.
namespace AndroidUtil {

using Argument = std::variant<bool, int, std::int64_t, float, double, std::string, std::vector<std::string>>;
using Arguments = std::vector<Argument>;

/// The arguments in the bridge's own form.
Json::Array ProcessArrayString(const Arguments& args);
Json JavaArrayFromCS(const std::vector<std::string>& values);

Json CallJavaStaticMethod(const std::string& className, const std::string& method, const Arguments& args = {});

template <class T>
T CallJavaStaticMethod(const std::string& className, const std::string& method, const Arguments& args = {}) {
  return Archive::Read<T>(CallJavaStaticMethod(className, method, args), {.source = className + "." + method});
}

}  // namespace AndroidUtil
