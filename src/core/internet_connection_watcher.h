#pragma once

#include <functional>

#include "core/singleton.h"

namespace kivra {

/// Keeps one answer to whether the device is online, from the platform's word and from requests to a test page.
/// Its checks follow game time, so none begins at time scale 0.
class InternetConnectionWatcher final : public SingletonMono<InternetConnectionWatcher> {
 public:
  float pingInterval = 5;
  float checkReachableInterval = 2;

  // Raised when the answer changes.
  inline static AppLocal<Signal<>> OnNoConnection;
  inline static AppLocal<Signal<>> OnHaveConnection;
  /// When it is set and says no, nothing is checked in that frame.
  inline static AppLocal<std::function<bool()>> ShouldCheckInternet;

  bool HaveInternet() const { return haveInternet; }
  /// Requests the test page now. The answer counts like that of a scheduled request.
  static Task<bool> CheckInternet();

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  /// What the platform says; true unless it knows of no network.
  static bool InternetReachable();
  bool CheckInternetReachable();
  void CheckByPing();
  Task<bool> DoPing();
  void HandleResult(bool online);

  double checkByPingTime = 0;
  double internetReachableCheckingTime = 0;
  bool haveInternet = true;
};

}  // namespace kivra
