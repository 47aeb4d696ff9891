#include "app/boot/authenticate_user.h"

#include "core/config/global_config.h"
#include "core/extensions/string_ext.h"
#include "playerdata/auth/authenticate.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/user_data.h"
#include "sdk/cloud/document_store.h"
#include "sdk/cloud/document_values.h"
#include "tracking/cloud/firebase_manager.h"
#include "tracking/tracking_manager.h"

namespace kivra {
namespace {

using tracking::TrackingManager;

constexpr float kPauseSeconds = 0.2f;
constexpr double kFirstRetrySeconds = 1;
constexpr double kLongestRetrySeconds = 16;

/// What becomes of the progress on the device when an account signs in that did not play it.
enum class HandOver {
  /// It goes with the player into the account: it was a guest's, or nobody's.
  Adopt,
  /// It is another account's, whose cloud copy holds it: the device starts afresh.
  StartAfresh,
  /// It is a guest's, and the account has progress of its own: the player chooses.
  Ask,
};

/// Who played the progress on the device.
struct DeviceOwner {
  std::string userId;
  /// Signed in with a provider, so that their cloud copy can be reached again.
  bool linked = false;
};

/// Progress belongs to the account that played it. A guest's goes with them into a new account, and into one that has
/// none; only the cloud copy can bring another account's back, so without it nothing is put away.
HandOver DecideHandOver(const DeviceOwner& owner, bool cloudCopies, bool accountHasProgress) {
  if (!cloudCopies || owner.userId.empty()) return HandOver::Adopt;
  if (owner.linked) return HandOver::StartAfresh;
  return accountHasProgress ? HandOver::Ask : HandOver::Adopt;
}

/// A cloud copy whose first upload never arrived holds only the defaults of its type.
bool HoldsProgress(const Json& account) {
  return account.IsMap() && account["ProfileId"].IsString() && !account["ProfileId"].AsString().empty();
}

}  // namespace

void AuthenticateUser::OnCreate() { Authenticate::linkAccountSuccess->Connect(this, &AuthenticateUser::OnLinked); }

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
  TakeOver(user);
}

// Until the new owner is saved, a kill leaves the device to the one who played it, and the next start decides again.
Task<> AuthenticateUser::TakeOver(sdk::AuthUser user) {
  if (UserData::UserId() != user.userId) {
    const DeviceOwner owner{UserData::UserId(), UserData::Linked()};
    const bool cloudCopies = GlobalConfig::StoreRemoteData();
    // The account's progress matters only where it could meet a guest's.
    const bool mayAsk = DecideHandOver(owner, cloudCopies, /*accountHasProgress=*/true) == HandOver::Ask;
    const Json account = mayAsk ? co_await ReadAccount(user.userId) : Json();
    switch (DecideHandOver(owner, cloudCopies, HoldsProgress(account))) {
      case HandOver::Adopt: break;
      case HandOver::StartAfresh: StartAfresh(); break;
      case HandOver::Ask:
        if (!co_await AskGuest(account)) {
          Authenticate::authenticateSuccess->Connect(this, &AuthenticateUser::OnAuthenticateSuccess);
          Authenticate::Logout();
          signInAsGuestEvent.Raise();
          co_return;
        }
        GiveUpGuestProgress();
        StartAfresh();
        break;
    }
    SetOwner(user);
  }
  TrackingManager::OnAuthSuccess();
  TrackingManager::OnUserLogin(user.userId);
  Complete();
}

Task<Json> AuthenticateUser::ReadAccount(std::string userId) {
  const sdk::DocumentReference document{userCollectionName, userId};
  for (double pause = kFirstRetrySeconds;; pause = std::min(2 * pause, kLongestRetrySeconds)) {
    try {
      std::optional<Json> content = co_await Use<sdk::DocumentStore>().Get(document);
      if (!content) co_return Json();
      for (const auto& [path, value] : remotedata::CloudOutbox::Ins()->Unsent(document, *content)) {
        sdk::SetField(*content, path, value);
      }
      co_return *std::move(content);
    } catch (const std::exception& error) {
      Log::Warning("The account's cloud copy could not be read and will be asked for again: {}", error.what());
    }
    onStatusUpdate(StringExt::ToLocalized("TXT_BOOT_SYNC_RETRY"));
    co_await UnscaledSeconds(pause);
  }
}

Task<bool> AuthenticateUser::AskGuest(Json account) {
  guestChoice.reset();
  const std::vector<ProgressLine> lines = describeProgress ? describeProgress(account) : std::vector<ProgressLine>{};
  ProgressChoicePopup::Show(lines, {this, [this](bool account) { guestChoice = account; }});
  while (!guestChoice) co_await NextFrame();
  co_return *guestChoice;
}

// Should the deletion be cut short, the next start finishes it instead of asking about what is left.
void AuthenticateUser::GiveUpGuestProgress() {
  UserData::SetLinked(true);
  UserData::Ins()->Save();
}

void AuthenticateUser::StartAfresh() {
  for (const auto deleteProgress : progressDeleters) deleteProgress();
  // The owner goes last: while it is there, the next start knows that the rest may be half gone.
  LocalData::Delete<UserData>();
}

void AuthenticateUser::SetOwner(const sdk::AuthUser& user) {
  UserData::SetUserId(user.userId);
  UserData::SetLinked(!user.anonymous);
  UserData::SetAttr("Name", user.displayName);
  // The cloud copy is about to be filled, or merged, for this owner.
  UserData::Ins()->Save();
}

// A guest who links a provider keeps their id, and their progress is now an account's that can sign in elsewhere.
void AuthenticateUser::OnLinked(const sdk::AuthUser& user) {
  if (user.userId != UserData::UserId() || UserData::Linked()) return;
  UserData::SetLinked(true);
  UserData::Ins()->Save();
}

}  // namespace kivra
