#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "sdk/device/app_store.h"

namespace local {

/// Stands in for the store: it opens nothing, lets every review succeed and has no update, until told otherwise.
class LocalAppStore final : public Object,
                            public sdk::StorePage,
                            public sdk::ReviewManager,
                            public sdk::AppUpdateManager {
 public:
  bool reviewRequestFails = false;
  bool reviewLaunchFails = false;
  /// Nothing makes the request for it fail.
  std::optional<sdk::AppUpdateInfo> updateInfo = sdk::AppUpdateInfo{};
  /// How the download of an update ends.
  sdk::AppUpdateStatus downloadOutcome = sdk::AppUpdateStatus::Downloaded;

  /// The names of the review and update methods that were called, in order.
  std::vector<std::string> calls;
  std::vector<std::string> openedPages;

  void Open(const std::string& url) override;

  Task<std::optional<std::string>> RequestReviewFlow() override;
  Task<bool> LaunchReviewFlow(std::string ticket) override;

  Task<std::optional<sdk::AppUpdateInfo>> GetAppUpdateInfo() override;
  std::shared_ptr<sdk::AppUpdateRequest> StartFlexibleUpdate() override;
  std::shared_ptr<sdk::AppUpdateRequest> StartImmediateUpdate() override;
  void CompleteUpdate() override;

 private:
  std::shared_ptr<sdk::AppUpdateRequest> StartDownload();
};

}  // namespace local
