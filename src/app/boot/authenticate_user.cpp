#include "app/boot/authenticate_user.h"

#include "core/config/global_config.h"
#include "playerdata/auth/authenticate.h"
#include "playerdata/user_data.h"
#include "tracking/cloud/firebase_manager.h"
#include "tracking/tracking_manager.h"

namespace kivra {
namespace {

using tracking::TrackingManager;

constexpr float kPauseSeconds = 0.2f;

}  // namespace

void AuthenticateUser::OnStep() {
  if (GlobalConfig::AuthenticateUser()) {
    Tween::DelayedCall(this, kPauseSeconds, [this] { WaitForBackend(); });
    return;
  }
  UserData::CreateOfflineUserIdIfNotExists();
  Complete();
}

void AuthenticateUser::WaitForBackend() {
  if (FirebaseManager::Initialized()) return CheckCurrentUser();
  FirebaseManager::onInitialized->Connect(this, &AuthenticateUser::CheckCurrentUser);
}

void AuthenticateUser::CheckCurrentUser() {
  FirebaseManager::onInitialized->Disconnect(this);
  Authenticate::authenticateSuccess->Connect(this, &AuthenticateUser::OnAuthenticateSuccess);

  const std::optional<sdk::AuthUser> user = Authenticate::Auth().CurrentUser();
  if (!user) {
    Tween::DelayedCall(this, kPauseSeconds, [this] { DoAuth(); });
  } else if (CheckUserHavePassword(*user) && !user->emailVerified) {
    Authenticate::Logout();
    OnAuthenticateFailed();
  } else {
    OnAuthenticateSuccess(*user);
  }
}

bool AuthenticateUser::CheckUserHavePassword(const sdk::AuthUser& user) {
  return std::any_of(user.providers.begin(), user.providers.end(), [](const sdk::AuthUser::Provider& provider) {
    return provider.providerId.find(sdk::AuthProvider::kPassword) != std::string::npos;
  });
}

void AuthenticateUser::DoAuth() {
  TrackingManager::OnAuthRequired();
  requireAuthEvent.Raise();
}

void AuthenticateUser::OnAuthenticateFailed() {
  TrackingManager::OnAuthFailed();
  requireAuthEvent.Raise();
}

void AuthenticateUser::OnAuthenticateSuccess(const sdk::AuthUser& user) {
  if (GlobalConfig::VerboseLog()) Log::Info("OnAuthenticateSuccess {}", user.userId);
  Authenticate::authenticateSuccess->Disconnect(this);
  if (UserData::UserId() != user.userId) {
    UserData::SetUserId(user.userId);
    UserData::SetLinked(!user.anonymous);
    UserData::SetAttr("Name", user.displayName);
  }
  TrackingManager::OnAuthSuccess();
  TrackingManager::OnUserLogin(user.userId);
  Complete();
}

}  // namespace kivra
