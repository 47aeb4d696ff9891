/*
 * Sends a request to a named cloud function and parses the JSON text in its answer, leaving
 * failures to the caller as exceptions.
 */
#include "playerdata/cloud_call.h"

#include "sdk/cloud/cloud_functions.h"

namespace kivra {

Task<Json> CallCloudFunction(std::string name, Json request) {
  const Json data = co_await Use<sdk::CloudFunctions>().Call(name, request);
  co_return Json::Parse(data.AsString());
}

Task<Json> CallCloudFunctionForObject(std::string name, Json request) {
  Json reply = co_await CallCloudFunction(name, request);
  if (!reply.IsMap()) throw DataError(fmt::format("The reply of \"{}\" is not a JSON object", name));
  co_return reply;
}

}  // namespace kivra
