#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/routines/task.h"

namespace sdk {

/// The store's own pages.
class StorePage {
 public:
  virtual ~StorePage() = default;

  /// `url` is a "market://" address.
  virtual void Open(const std::string& url) = 0;
};

/// The store's rating sheet, shown over the game.
class ReviewManager {
 public:
  virtual ~ReviewManager() = default;

  /// The ticket for one launch, or nothing after an error.
  virtual engine::Task<std::optional<std::string>> RequestReviewFlow() = 0;
  /// Ends when the sheet has closed; false after an error.
  virtual engine::Task<bool> LaunchReviewFlow(std::string ticket) = 0;
};

enum class AppUpdateStatus { Unknown, Pending, Downloading, Downloaded, Installing, Installed, Failed, Canceled };

struct AppUpdateInfo {
  bool updateAvailable = false;
  /// For how many days the store has had a newer release, if it says.
  std::optional<int> stalenessDays;
};

/// An update on its way. The store changes it from frame to frame.
class AppUpdateRequest {
 public:
  virtual ~AppUpdateRequest() = default;

  AppUpdateStatus Status() const { return status; }
  /// From 0 to 1.
  float DownloadProgress() const { return downloadProgress; }
  bool IsDone() const { return done; }

 protected:
  AppUpdateStatus status = AppUpdateStatus::Unknown;
  float downloadProgress = 0;
  bool done = false;
};

class AppUpdateManager {
 public:
  virtual ~AppUpdateManager() = default;

  /// Nothing after an error.
  virtual engine::Task<std::optional<AppUpdateInfo>> GetAppUpdateInfo() = 0;
  /// Downloads while the game goes on.
  virtual std::shared_ptr<AppUpdateRequest> StartFlexibleUpdate() = 0;
  /// The store takes over and restarts the application, so the request is done only if that fails.
  virtual std::shared_ptr<AppUpdateRequest> StartImmediateUpdate() = 0;
  /// Installs what a flexible update has downloaded, and restarts the application.
  virtual void CompleteUpdate() = 0;
};

}  // namespace sdk
