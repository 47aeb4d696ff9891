#pragma once

#include <string>

namespace UtilityHandler {

/// Five to seven random digits.
std::string GetRandomUserIDCode();

}  // namespace UtilityHandler
