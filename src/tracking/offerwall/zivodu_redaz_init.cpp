#include "tracking/offerwall/zivodu_redaz_init.h"

#include "playerdata/user_data.h"
#include "tracking/tracking_event.h"

namespace {

using kivra::UserData;
using kivra::tracking::TrackingHelper::TextOf;

constexpr double kPollSeconds = 0.1;
constexpr double kTimeOutSeconds = 20;

}  // namespace

void ZivoduRedazInit::OnStep() {
  VerifyInitZivoduRedaz();
  Complete();
}

Task<> ZivoduRedazInit::VerifyInitZivoduRedaz() {
  try {
    const bool found = co_await VerifyUserDataAsync();
    *ATTAuthorized = true;
    *InitReady = found;
    LogInfo("init ready: {}", TextOf(*InitReady));
    if (!*InitReady) {
      LogWarning("User ID: {}", UserData::UserId());
      LogWarning("ATTAuthorized: {}", TextOf(*ATTAuthorized));
    }
  } catch (const std::exception& error) {
    LogError("{}: {}", TypeName(typeid(error)), error.what());
  }
  OnInit->Raise();
}

Task<bool> ZivoduRedazInit::VerifyUserDataAsync() {
  const double deadline = Time::Real() + kTimeOutSeconds;
  const Task<> wait = WaitForUserDataAsync();
  if (!wait.IsDone()) co_await Until([wait, deadline] { return wait.IsDone() || Time::Real() >= deadline; });

  if (!wait.IsDone()) {
    wait.Cancel();
    LogWarning("verify UserData is time out! ");
    co_return false;
  }
  LogSuccess("verify UserData success userId: {}", UserData::UserId());
  co_return true;
}

Task<> ZivoduRedazInit::WaitForUserDataAsync() {
  while (UserData::UserId().empty()) co_await RealSeconds(kPollSeconds);
}
