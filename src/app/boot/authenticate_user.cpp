#include "app/boot/authenticate_user.h"

#include "app/boot/hand_over_progress.h"
#include "core/config/global_config.h"
#include "core/extensions/string_ext.h"
#include "engine/storage/files.h"
#include "engine/storage/storage_trouble.h"
#include "playerdata/auth/authenticate.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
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
  Taken taken = UserData::Linked() ? Taken::Refused : Taken::StaysWithTheGuest;
  try {
    taken = co_await HandOverTo(user.userId);
  } catch (const std::exception& error) {
    // Whatever refused it, the start goes on: the progress stays with the one who played it.
    Log::Error("The progress on this device could not be handed to the account that signed in: {}", error.what());
    StorageTrouble::Report(StorageTrouble::Kind::WriteFailed);
  }
  switch (taken) {
    case Taken::Yes: break;
    case Taken::Refused: co_await SignOut(); co_return OnAuthenticateFailed();
    case Taken::StaysWithTheGuest:
      co_await SignOut();
      signInAsGuestEvent.Raise();
      co_return;
  }
  if (UserData::UserId() != user.userId) SetOwner(user);
  TrackingManager::OnAuthSuccess();
  TrackingManager::OnUserLogin(user.userId);
  Complete();
}

Task<AuthenticateUser::Taken> AuthenticateUser::HandOverTo(std::string userId) {
  using app::HandOverOutcome;
  using app::Playing;
  const std::string owner = UserData::UserId();
  const Playing playing = owner == userId || owner.empty() ? Playing::TheAccount
                          : UserData::Linked()             ? Playing::AnotherAccount
                                                           : Playing::AGuest;
  if (playing == Playing::TheAccount) co_return Taken::Yes;
  AccountShelf shelf = ShelfOf(userId);
  if (playing == Playing::AGuest) {
    co_return co_await HandOverFromGuest(userId, std::move(shelf)) ? Taken::Yes : Taken::StaysWithTheGuest;
  }
  // Progress belongs to the account that played it: it waits here for that account, and this one's comes back.
  const bool leavesTheShelf =
      app::DecideHandOver({playing, false, {}, shelf.state}).outcome == HandOverOutcome::SetsAsideLeavingTheShelf;
  co_return HandOver(owner, leavesTheShelf ? std::string() : userId) ? Taken::Yes : Taken::Refused;
}

Task<bool> AuthenticateUser::HandOverFromGuest(std::string userId, AccountShelf shelf) {
  using app::CloudCopy;
  using app::HandOverOutcome;
  const Json guest = app::DeviceProgress();
  const remotedata::StoredDocument stored =
      GlobalConfig::StoreRemoteData() ? co_await ReachAccount(userId, /*anew=*/false) : remotedata::StoredDocument();
  CloudCopy copy = CloudCopy::Missing;
  if (stored.state == remotedata::StoredDocument::State::Unreadable) {
    copy = CloudCopy::Unreadable;
  } else if (stored.state == remotedata::StoredDocument::State::Read) {
    if (app::HasProgress(stored.Current())) {
      copy = CloudCopy::WithProgress;
    } else {
      copy = remotedata::IsBlank(remotedata::RemoteType::Of<remotedata::FirestoreUserData>(), stored.content)
                 ? CloudCopy::Blank
                 : CloudCopy::WithoutProgress;
    }
  }
  const app::HandOverDecision decision =
      app::DecideHandOver({app::Playing::AGuest, app::HasProgress(guest), copy, shelf.state});
  HandOverOutcome outcome = decision.outcome;
  if (outcome == HandOverOutcome::Asks) {
    const Json account = AccountAfterGivingWay(userId, copy, stored, shelf);
    if (!co_await AskGuest(app::ProgressLines(guest, account))) co_return false;
    outcome = HandOverOutcome::GivesWay;
  }
  // Before the progress goes in: a kill then leaves a blank copy, and the next start decides the same.
  if (decision.writesTheCopyAnew) co_await ReachAccount(userId, /*anew=*/true);
  if (outcome != HandOverOutcome::GivesWay) co_return true;
  // The guest's gives way all the same: the account then starts from its copy.
  co_return HandOver({}, shelf.state == app::Shelf::Unreadable ? std::string() : userId);
}

// As the decision has it: the shelf comes back, and the copy is written anew from it where the copy holds nothing.
Json AuthenticateUser::AccountAfterGivingWay(const std::string& userId, app::CloudCopy copy,
                                             const remotedata::StoredDocument& stored,
                                             const AccountShelf& shelf) const {
  const bool shelfComesBack = shelf.state == app::Shelf::WithProgress || shelf.state == app::Shelf::WithoutProgress;
  if (!shelfComesBack) return stored.Current();
  if (copy != app::CloudCopy::WithProgress) return shelf.progress;
  // The shelf's documents meet the copy at the sync: what this device kept unsent for the account tells what it
  // changed of each sum, or, where it kept nothing, what the documents last saw there.
  const sdk::DocumentReference document{userCollectionName, userId};
  const Ref<remotedata::CloudOutbox> outbox = remotedata::CloudOutbox::Ins();
  const auto kept =
      outbox ? outbox->KeptSums(document, stored.content) : OrderedMap<std::string, remotedata::KeptSum>();
  return app::Merged(
      stored.content, stored.Current(), shelf.progress, [&](const std::string& path, double shelfs, double copys) {
        const remotedata::KeptSum* keptSum = kept.Find(path);
        const Json& seen = shelf.seen[fmt::format("{}:{}", document.Path(), path)];
        return remotedata::ThisDevicesChange(shelfs, copys, keptSum ? std::optional(*keptSum) : std::nullopt,
                                             seen.IsNumber() ? std::optional(seen.AsDouble()) : std::nullopt);
      });
}

AuthenticateUser::AccountShelf AuthenticateUser::ShelfOf(const std::string& userId) {
  app::ShelvedProgress shelved;
  try {
    shelved = app::ShelfProgress(userId);
  } catch (const StorageError& error) {
    // Left where it is, it would refuse every later hand-over on this device.
    try {
      const std::filesystem::path aside = LocalData::SetShelfAside(userId);
      Log::Error(
          "What the account left on this device cannot be read, so it is set aside as {} and not brought back: {}",
          Files::Shown(aside), error.what());
    } catch (const StorageError& refusal) {
      Log::Error(
          "What the account left on this device cannot be read, nor set aside, so it is left where it is and not "
          "brought back: {}; {}",
          error.what(), refusal.what());
    }
    return {app::Shelf::Unreadable};
  }
  if (!shelved.there) return {};
  // A document that cannot be read may hold anything: the shelf is not replaced unasked.
  const bool progress = !shelved.whole || app::HasProgress(shelved.progress);
  return {progress ? app::Shelf::WithProgress : app::Shelf::WithoutProgress, std::move(shelved.progress),
          std::move(shelved.seen)};
}

Task<remotedata::StoredDocument> AuthenticateUser::ReachAccount(std::string userId, bool anew) {
  const sdk::DocumentReference document{userCollectionName, userId};
  for (double pause = kFirstRetrySeconds;; pause = std::min(2 * pause, kLongestRetrySeconds)) {
    try {
      if (anew) {
        co_await remotedata::Firestore().Create(remotedata::RemoteType::Of<remotedata::FirestoreUserData>(),
                                                document.collection, document.id);
        co_return remotedata::StoredDocument();
      }
      // One that cannot be read shows no progress, and the sync writes it anew from the device.
      co_return co_await remotedata::Firestore::Read(document);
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
