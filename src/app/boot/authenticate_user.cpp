#include "app/boot/authenticate_user.h"

#include "core/config/global_config.h"
#include "core/extensions/string_ext.h"
#include "engine/storage/storage_trouble.h"
#include "playerdata/auth/authenticate.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/firestore.h"
#include "playerdata/remotedata/firestore_user_data.h"
#include "playerdata/user_data.h"
#include "tracking/cloud/firebase_manager.h"
#include "tracking/tracking_manager.h"

namespace kivra {
namespace {

using tracking::TrackingManager;

constexpr float kPauseSeconds = 0.2f;
constexpr double kFirstRetrySeconds = 1;
constexpr double kLongestRetrySeconds = 16;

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
// A hand-over that has begun is completed at the next start, before anything is read.
Task<> AuthenticateUser::TakeOver(sdk::AuthUser user) {
  if (const std::string owner = UserData::UserId(); owner != user.userId && !owner.empty()) {
    if (UserData::Linked()) {
      // Progress belongs to the account that played it: it waits here for that account, and this one's comes back.
      if (!HandOver(owner, user.userId)) {
        co_await SignOut();
        co_return OnAuthenticateFailed();
      }
    } else {
      switch (co_await DecideForGuest(user.userId)) {
        case GuestsProgress::GoesIn: break;
        case GuestsProgress::GivesWay:
          if (HandOver({}, user.userId)) break;
          [[fallthrough]];
        case GuestsProgress::StaysWithTheGuest:
          co_await SignOut();
          signInAsGuestEvent.Raise();
          co_return;
      }
    }
  }
  if (UserData::UserId() != user.userId) SetOwner(user);
  TrackingManager::OnAuthSuccess();
  TrackingManager::OnUserLogin(user.userId);
  Complete();
}

// A side without progress gives way without a word, whichever it is; the guest is asked only to choose between two.
Task<AuthenticateUser::GuestsProgress> AuthenticateUser::DecideForGuest(std::string userId) {
  const bool cloudCopies = GlobalConfig::StoreRemoteData();
  const Json account = cloudCopies ? co_await ReachAccount(userId, /*anew=*/false) : Json();
  const app::ProgressComparison sides = compareProgress(account);
  if (sides.guestHasProgress && sides.accountHasProgress) {
    co_return co_await AskGuest(sides.lines) ? GuestsProgress::GivesWay : GuestsProgress::StaysWithTheGuest;
  }
  if (sides.guestHasProgress) {
    // The copy's values would replace the guest's at the merge, and there is nothing in them to keep.
    if (!account.IsNull()) co_await ReachAccount(userId, /*anew=*/true);
    co_return GuestsProgress::GoesIn;
  }
  // What the account left on this device comes back.
  co_return LocalData::OnShelf(userId) ? GuestsProgress::GivesWay : GuestsProgress::GoesIn;
}

Task<Json> AuthenticateUser::ReachAccount(std::string userId, bool anew) {
  const sdk::DocumentReference document{userCollectionName, userId};
  for (double pause = kFirstRetrySeconds;; pause = std::min(2 * pause, kLongestRetrySeconds)) {
    try {
      if (anew) {
        co_await remotedata::Firestore().Create(remotedata::RemoteType::Of<remotedata::FirestoreUserData>(),
                                                document.collection, document.id);
        co_return Json();
      }
      const remotedata::StoredDocument stored = co_await remotedata::Firestore::Read(document);
      // One that cannot be read shows no progress, and the sync writes it anew from the device.
      co_return stored.state == remotedata::StoredDocument::State::Read ? stored.Current() : Json();
    } catch (const std::exception& error) {
      Log::Warning("The account's cloud copy could not be reached and will be asked for again: {}", error.what());
    }
    onStatusUpdate(StringExt::ToLocalized("TXT_BOOT_SYNC_RETRY"));
    co_await UnscaledSeconds(pause);
  }
}

// Whatever else closes the question, it comes back until it is answered.
Task<bool> AuthenticateUser::AskGuest(std::vector<ProgressLine> lines) {
  guestChoice.reset();
  Ref<ProgressChoicePopup> popup;
  while (!guestChoice) {
    if (!popup) popup = ProgressChoicePopup::Show(lines, {this, [this](bool account) { guestChoice = account; }});
    co_await NextFrame();
  }
  co_return *guestChoice;
}

bool AuthenticateUser::HandOver(std::string_view away, std::string_view back) {
  try {
    LocalData::HandOver(away, back, staysOnDevice);
    return true;
  } catch (const StorageError& error) {
    Log::Error("The progress on this device could not be set aside for another account, so it stays in play: {}",
               error.what());
    StorageTrouble::Report(StorageTrouble::Kind::WriteFailed);
    return false;
  }
}

// Once every handler has heard of the sign-in, so that none of them takes it for the last word.
Task<> AuthenticateUser::SignOut() {
  co_await NextFrame();
  Authenticate::authenticateSuccess->Connect(this, &AuthenticateUser::OnAuthenticateSuccess);
  Authenticate::Logout();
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
