#pragma once

#include "core/singleton.h"
#include "sdk/device/app_store.h"

/// Asks the store for a newer release and takes it, as `GlobalConfig` says.
class GameUpdator final : public kivra::SingletonMono<GameUpdator> {
 public:
  using UpdateEvent = Signal<const sdk::AppUpdateRequest&>;

  /// A request that is moved on by hand, to try out a progress display.
  class SimulateAppRequest final : public sdk::AppUpdateRequest {
   public:
    void UpdateProgress(float progress);
    void UpdateStatus(sdk::AppUpdateStatus newStatus) { status = newStatus; }
  };

  // Of a flexible update
  inline static AppLocal<UpdateEvent> OnUpdateStarted;
  /// In every frame of the download.
  inline static AppLocal<UpdateEvent> OnUpdateProgress;
  /// Only when the download succeeded.
  inline static AppLocal<UpdateEvent> OnUpdateCompleted;
  /// While this has a listener, a downloaded update waits for `InstallUpdate`.
  inline static AppLocal<UpdateEvent> OnAskForInstallUpdate;

  /// Does nothing unless `autoUpdate` is on.
  void CheckForUpdate();
  /// Does nothing unless an update is waiting.
  static void InstallUpdate();

 private:
  Routine Check();
  Routine StartFlexibleUpdate();
  Routine StartImmediateUpdate();

  inline static AppLocal<bool> awaitsPermission;
};
