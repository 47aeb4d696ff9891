#pragma once

#include <stdexcept>
#include <string>

namespace sdk {

/// The cloud backend could not be reached, or it refused the request.
struct CloudError : std::runtime_error {
  explicit CloudError(const std::string& what, bool mayHaveArrived = false)
      : std::runtime_error(what), mayHaveArrived(mayHaveArrived) {}

  /// The request may have been carried out all the same, as when the connection broke before the answer came.
  bool mayHaveArrived;
};

}  // namespace sdk
