#include "local/cloud/cloud_link.h"

#include "sdk/cloud/cloud_error.h"

namespace local {

Task<Json> CloudLink::Send(std::string operation, Json request, std::function<Json()> serve) {
  onRequest.Raise(operation, request);
  Json answer;
  std::optional<std::string> failure;
  bool served = false;
  try {
    if (offline) throw sdk::CloudError("the cloud cannot be reached");
    answer = serve();
    served = true;
    if (answersLost) throw sdk::CloudError("the connection broke before the answer came");
  } catch (const std::exception& error) {
    failure = fmt::format("Cloud request \"{}\" failed: {}", operation, error.what());
  }
  if (latency > 0) co_await RealSeconds(latency);
  if (failure) throw sdk::CloudError(*failure, /*mayHaveArrived=*/served);
  co_return answer;
}

}  // namespace local
