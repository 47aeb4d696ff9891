#pragma once

#include <stdexcept>

namespace sdk {

/// The cloud backend could not be reached, or it refused the request.
struct CloudError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace sdk
