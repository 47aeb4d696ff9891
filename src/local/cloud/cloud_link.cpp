/*
 * Runs a request's work first and holds back its outcome until the latency has passed. A failure
 * is kept as text and flags and thrown anew after the wait, since C++ allows no `co_await` inside
 * a handler.
 */
#include "local/cloud/cloud_link.h"

#include "sdk/cloud/document_store.h"

namespace local {

Task<Json> CloudLink::Send(std::string operation, Json request, std::function<Json()> serve) {
  onRequest.Raise(operation, request);
  Json answer;
  std::optional<std::string> failure;
  bool served = false;
  bool unreadable = false;
  bool refused = false;
  try {
    if (offline) throw sdk::CloudError("the cloud cannot be reached");
    answer = serve();
    if (failsAfterServing && operation != "get") throw sdk::CloudError("disk I/O error");
    // Set between the two simulated failures: a lost answer reports `mayHaveArrived` as true,
    // while a failure after serving reports false although the write was done.
    served = true;
    if (answersLost) throw sdk::CloudError("the connection broke before the answer came");
  } catch (const std::exception& error) {
    failure = fmt::format("Cloud request \"{}\" failed: {}", operation, error.what());
    unreadable = dynamic_cast<const sdk::UnreadableDocument*>(&error) != nullptr;
    refused = dynamic_cast<const sdk::VersionMoved*>(&error) != nullptr;
  }
  if (latency > 0) co_await RealSeconds(latency);
  if (unreadable) throw sdk::UnreadableDocument(*failure);
  if (refused) throw sdk::VersionMoved(*failure);
  if (failure) throw sdk::CloudError(*failure, /*mayHaveArrived=*/served);
  co_return answer;
}

}  // namespace local
