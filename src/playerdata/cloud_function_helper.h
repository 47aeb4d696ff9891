#pragma once

#include <string>

#include "engine/prelude.h"

/// The cloud's side of Sign in with Apple. Neither call fails.
class CloudFunctionHelper {
 public:
  /// Empty when there is no token to be had.
  static Task<std::string> GetRefreshToken(std::string authorizationCode);
  /// Whether the server reports success.
  static Task<bool> RevokeToken(std::string authorizationCode);
};
