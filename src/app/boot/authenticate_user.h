#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/boot/boot_step.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/sync_remote_data.h"
#include "sdk/auth/cloud_auth.h"
#include "ui/signin/progress_choice_popup.h"

namespace kivra {

/// Waits until the player is signed in, however long that takes. A profile without sign-in gets an offline user id.
class AuthenticateUser final : public BootStep {
 public:
  /// The player has to choose a way to sign in.
  Signal<> requireAuthEvent;
  /// The player chose to go on as a guest rather than give their progress up: a new guest is to be signed in.
  Signal<> signInAsGuestEvent;
  /// Where the cloud copies of the players are.
  std::string userCollectionName = SyncRemoteData::kDefaultCollection;

  /// The documents that hold a player's progress, besides `UserData`. They start afresh when another account takes
  /// the device over; a document left out would hand its content on.
  template <class... Documents>
  void Progress() {
    (progressDeleters.push_back([] { LocalData::Delete<Documents>(); }), ...);
  }
  /// What a guest is shown of their progress and of the account's, from the cloud copy's content.
  std::vector<ProgressLine> (*describeProgress)(const Json& account) = nullptr;

  std::string ToString() const override { return "Authenticate User"; }
  static bool CheckUserHavePassword(const sdk::AuthUser& user);

 private:
  void OnCreate() override;
  void OnStep() override;
  void WaitForBackend();
  void CheckCurrentUser();
  void DoAuth();
  void OnAuthenticateFailed();
  void OnAuthenticateSuccess(const sdk::AuthUser& user);
  Task<> TakeOver(sdk::AuthUser user);
  /// The account's cloud copy, with what this device could not send it yet; null when there is none.
  Task<Json> ReadAccount(std::string userId);
  Task<bool> AskGuest(Json account);
  void GiveUpGuestProgress();
  void StartAfresh();
  void SetOwner(const sdk::AuthUser& user);
  void OnLinked(const sdk::AuthUser& user);

  std::vector<void (*)()> progressDeleters;
  std::optional<bool> guestChoice;
};

}  // namespace kivra
