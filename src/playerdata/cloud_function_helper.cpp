/*
 * Hands an Apple authorization code to one of two cloud functions and reduces the reply to a token
 * or a yes or no. Standard exceptions on the way become an empty string or false.
 */
#include "playerdata/cloud_function_helper.h"

#include "playerdata/cloud_call.h"

namespace {

Task<Json> CallWithCode(std::string function, std::string authorizationCode) {
  return kivra::CallCloudFunctionForObject(std::move(function), Json::Map{{"code", std::move(authorizationCode)}});
}

// Success is the integer 0. A result of 1, or none at all, means failure, while the text "0"
// throws.
bool ReportsSuccess(const Json& reply) {
  const Json* result = reply.Find("result");
  if (!result) return false;
  if (result->GetKind() != Json::Kind::Integer) throw DataError("The reply's \"result\" is not an integer");
  return result->AsInt64() == 0;
}

}  // namespace

Task<std::string> CloudFunctionHelper::GetRefreshToken(std::string authorizationCode) {
  try {
    const Json reply = co_await CallWithCode("apple-getrefreshtoken", authorizationCode);
    co_return ReportsSuccess(reply) ? reply["refresh_token"].AsString() : "";
  } catch (const std::exception&) {
    co_return "";
  }
}

Task<bool> CloudFunctionHelper::RevokeToken(std::string authorizationCode) {
  try {
    co_return ReportsSuccess(co_await CallWithCode("apple-revoketoken", authorizationCode));
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
    co_return false;
  }
}
