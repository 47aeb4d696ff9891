#pragma once

#include <string>

#include "engine/prelude.h"

namespace local {

/// The way to one of the cloud's stand-ins, which can be told to fail or to answer late.
class CloudLink {
 public:
  /// The game waits for its requests on the main thread, so a cloud file that another copy holds fails the request at
  /// once, as a cut connection does; the game sends it again later.
  static constexpr int kWaitForOthersMilliseconds = 0;

  /// Requests fail, and change nothing.
  bool offline = false;
  /// Requests are served, but their answers are lost on the way back, so that they seem to have failed.
  bool answersLost = false;
  /// Writes are carried out, and then their calls fail as though nothing had arrived, as a store's call does that fails
  /// with an I/O error, a deadline or a reset after its commit.
  bool failsAfterServing = false;
  /// Real seconds until an answer or a failure comes back; with 0 it comes inside the call.
  double latency = 0;
  /// Every request as it is made: the operation or function, and what was sent.
  Signal<const std::string&, const Json&> onRequest;

  /// Has `serve` handle the request at once, and hands its answer or its error, as a `CloudError`, back in due time.
  Task<Json> Send(std::string operation, Json request, std::function<Json()> serve);
};

}  // namespace local
