/*
 * Plays the store from a few public fields that set how each flow ends. The review and update
 * methods note their name first; the awaited ones then let a frame pass before they answer. Both
 * kinds of update share one simulated download, whose routine moves the request's status along.
 */
#include "local/device/local_app_store.h"

#include "local/device/call_record.h"

namespace local {
namespace {

constexpr const char* kReviewTicket = "local-review";
constexpr int kDownloadFrames = 30;

class Download final : public sdk::AppUpdateRequest {
 public:
  // The routine holds its own shared pointer, so the request outlives a caller that drops it.
  static Routine Run(Owner, std::shared_ptr<Download> download, sdk::AppUpdateStatus outcome) {
    download->status = sdk::AppUpdateStatus::Pending;
    for (int frame = 1; frame <= kDownloadFrames; ++frame) {
      co_await NextFrame();
      download->status = sdk::AppUpdateStatus::Downloading;
      // Frame 15 of 30 gives 0.5, and the last gives exactly 1.
      download->downloadProgress = static_cast<float>(frame) / kDownloadFrames;
    }
    download->status = outcome;
    download->done = true;
  }
};

}  // namespace

void LocalAppStore::Open(const std::string& url) { Record(openedPages, url); }

Task<std::optional<std::string>> LocalAppStore::RequestReviewFlow() {
  Record(calls, "RequestReviewFlow");
  co_await NextFrame();
  co_return reviewRequestFails ? std::nullopt : std::optional<std::string>(kReviewTicket);
}

Task<bool> LocalAppStore::LaunchReviewFlow(std::string ticket) {
  Record(calls, "LaunchReviewFlow");
  co_await NextFrame();
  // Only the ticket that RequestReviewFlow hands out is accepted.
  co_return ticket == kReviewTicket && !reviewLaunchFails;
}

Task<std::optional<sdk::AppUpdateInfo>> LocalAppStore::GetAppUpdateInfo() {
  Record(calls, "GetAppUpdateInfo");
  co_await NextFrame();
  co_return updateInfo;
}

std::shared_ptr<sdk::AppUpdateRequest> LocalAppStore::StartFlexibleUpdate() {
  Record(calls, "StartFlexibleUpdate");
  return StartDownload();
}

std::shared_ptr<sdk::AppUpdateRequest> LocalAppStore::StartImmediateUpdate() {
  Record(calls, "StartImmediateUpdate");
  return StartDownload();
}

void LocalAppStore::CompleteUpdate() { Record(calls, "CompleteUpdate"); }

std::shared_ptr<sdk::AppUpdateRequest> LocalAppStore::StartDownload() {
  auto download = std::make_shared<Download>();
  // The outcome is passed now, so changing `downloadOutcome` later affects only the next download.
  Download::Run(this, download, downloadOutcome);
  return download;
}

}  // namespace local
