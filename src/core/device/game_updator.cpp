/*
 * Asks the store for an update and, if it is wanted, runs it as flexible or immediate. A flexible
 * update raises events while it downloads, then sets a shared flag that `InstallUpdate` consumes.
 */
#include "core/device/game_updator.h"

#include "core/config/global_config.h"

using kivra::GlobalConfig;

namespace {

// With `leastStaleDays` 3, an update 2 days old is skipped and one 3 days old is taken; 0 or less
// accepts any available update.
bool IsWanted(const sdk::AppUpdateInfo& info, int leastStaleDays) {
  return info.updateAvailable && (leastStaleDays <= 0 || info.stalenessDays >= leastStaleDays);
}

}  // namespace

void GameUpdator::SimulateAppRequest::UpdateProgress(float progress) {
  downloadProgress = progress;
  if (progress >= 1) done = true;
}

void GameUpdator::CheckForUpdate() {
  if (GlobalConfig::Ins()->autoUpdate) Check();
}

void GameUpdator::InstallUpdate() {
  // The flag is cleared as it is read, so a second call does nothing until another download has
  // finished.
  if (std::exchange(*awaitsPermission, false)) Use<sdk::AppUpdateManager>().CompleteUpdate();
}

Routine GameUpdator::Check() {
  const std::optional<sdk::AppUpdateInfo> info = co_await Use<sdk::AppUpdateManager>().GetAppUpdateInfo();
  if (!info || !IsWanted(*info, GlobalConfig::Ins()->stalenessDays)) co_return;

  const bool flexible = GlobalConfig::Ins()->updateType == kivra::UpdateType::Flexible;
  co_await (flexible ? StartFlexibleUpdate() : StartImmediateUpdate());
}

Routine GameUpdator::StartFlexibleUpdate() {
  const auto request = Use<sdk::AppUpdateManager>().StartFlexibleUpdate();
  OnUpdateStarted->Raise(*request);
  while (!request->IsDone()) {
    OnUpdateProgress->Raise(*request);
    co_await NextFrame();
  }
  if (request->Status() != sdk::AppUpdateStatus::Downloaded) co_return;

  OnUpdateCompleted->Raise(*request);
  *awaitsPermission = true;
  // The flag is already set here, so a listener may call `InstallUpdate` from inside its handler.
  if (OnAskForInstallUpdate->HasHandlers()) {
    OnAskForInstallUpdate->Raise(*request);
  } else {
    InstallUpdate();
  }
}

Routine GameUpdator::StartImmediateUpdate() {
  const auto request = Use<sdk::AppUpdateManager>().StartImmediateUpdate();
  co_await Until([request] { return request->IsDone(); });
  Log::Error("StartImmediateUpdate should not be reach");
}
