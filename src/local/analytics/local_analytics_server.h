#pragma once

#include <memory>

#include "local/journal.h"

namespace local {

/// The maker's analytics service, as routes of the local server. It refuses a post that lacks a field it needs, and
/// gives a player without an id a new one.
class LocalAnalyticsServer {
 public:
  static constexpr const char* kPath = "/analytics/";

  LocalAnalyticsServer();

  /// The accepted posts, by their path after `kPath`.
  const Journal& Posts() const { return *posts; }

 private:
  std::shared_ptr<Journal> posts = std::make_shared<Journal>("maker-analytics");
};

}  // namespace local
