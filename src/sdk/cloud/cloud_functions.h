#pragma once

#include <string>

#include "engine/prelude.h"
#include "sdk/cloud/cloud_error.h"

namespace sdk {

/// The cloud backend's callable functions.
class CloudFunctions {
 public:
  virtual ~CloudFunctions() = default;

  /// Calls a function with a map, or with null. Answers the reply's data, or fails with a `CloudError`.
  virtual Task<Json> Call(std::string name, Json request) = 0;
};

}  // namespace sdk
