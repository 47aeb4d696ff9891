/*
 * Keeps track of whether the internet can be used and raises an event when that changes. Late in
 * each frame it asks the system at intervals whether a network is reachable, and pings a test
 * address when that is due. Both answers end in `HandleResult`, which holds the last known state.
 */
#include "core/internet_connection_watcher.h"

#include "core/config/global_config.h"
#include "engine/net/http.h"

namespace kivra {
namespace {

/// A server that complains about too many requests has been reached.
constexpr int kTooManyRequests = 429;

}  // namespace

Task<bool> InternetConnectionWatcher::CheckInternet() {
  const Ref<InternetConnectionWatcher> watcher = Ins();
  if (!watcher) co_return false;
  co_return co_await watcher->DoPing();
}

// Both checks are due from the start, without waiting out an interval.
void InternetConnectionWatcher::OnCreate() { checkByPingTime = internetReachableCheckingTime = Time::Now(); }

void InternetConnectionWatcher::OnLateFrame() {
  if (*ShouldCheckInternet && !(*ShouldCheckInternet)()) return;
  if (CheckInternetReachable()) CheckByPing();
}

bool InternetConnectionWatcher::InternetReachable() { return Network::IsReachable(); }

bool InternetConnectionWatcher::CheckInternetReachable() {
  // Between two checks the answer is true without asking, so the ping timer is still looked at.
  if (internetReachableCheckingTime > Time::Now()) return true;
  internetReachableCheckingTime = Time::Now() + checkReachableInterval;
  const bool reachable = InternetReachable();
  HandleResult(reachable);
  return reachable;
}

void InternetConnectionWatcher::CheckByPing() {
  if (Time::Now() >= checkByPingTime) DoPing();
}

Task<bool> InternetConnectionWatcher::DoPing() {
  // Set before the wait, or the following frames would start more pings while this one is running.
  checkByPingTime = Time::Now() + pingInterval;
  const HttpResponse response = co_await Http::Get(GlobalConfig::Ins()->connectivityTestUrl);
  const bool online = response.Succeeded() || response.status == kTooManyRequests;
  HandleResult(online);
  co_return online;
}

void InternetConnectionWatcher::HandleResult(bool online) {
  if (online == haveInternet) return;
  // Stored before the event, so that handlers find the new state.
  haveInternet = online;
  (online ? OnHaveConnection : OnNoConnection)->Raise();
}

}  // namespace kivra
