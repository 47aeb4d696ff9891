#pragma once

#include <string>

namespace sdk {

/// Why an advertising SDK could not load an ad.
struct AdError {
  int code = 0;
  std::string message;
};

}  // namespace sdk
