#pragma once

#include <string>
#include <string_view>

#include "tracking/attribution/link_parameters.h"

namespace ZivoduRedazUtility {

inline kivra::LinkParameters ParseQueryString(std::string_view url) { return kivra::LinkParameters::Parse(url); }
/// Percent-encoded throughout, so a space is "%20".
std::string ToQueryString(const Json::Map& parameters);

}  // namespace ZivoduRedazUtility
