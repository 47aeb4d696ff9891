#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/boot/guest_progress.h"
#include "core/boot/boot_step.h"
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

  /// The saves that stay on the device whoever signs in, by identifier. All others are the player's, and go aside with
  /// the account that played them, to come back when it signs in here again.
  bool (*staysOnDevice)(std::string_view identifier) = nullptr;
  /// The guest's progress beside the account's, from the cloud copy's content.
  app::ProgressComparison (*compareProgress)(const Json& account) = nullptr;

  std::string ToString() const override { return "Authenticate User"; }
  static bool CheckUserHavePassword(const sdk::AuthUser& user);

 private:
  /// What becomes of a guest's progress when the guest signs in to an account.
  enum class GuestsProgress {
    /// It goes into the account, which has none of its own to lose.
    GoesIn,
    /// The account's comes in its place: the guest had none, or chose it.
    GivesWay,
    /// The guest chose to stay a guest and keep it.
    StaysWithTheGuest,
  };

  void OnCreate() override;
  void OnStep() override;
  void WaitForBackend();
  void CheckCurrentUser();
  void DoAuth();
  void OnAuthenticateFailed();
  void OnAuthenticateSuccess(const sdk::AuthUser& user);
  Task<> TakeOver(sdk::AuthUser user);
  Task<GuestsProgress> DecideForGuest(std::string userId);
  /// The account's cloud copy, with what this device could not send it yet; null when there is none or it cannot be
  /// read. With `anew`, it is first written anew as a new account's, so that the device's progress fills it.
  Task<Json> ReachAccount(std::string userId, bool anew);
  Task<bool> AskGuest(std::vector<ProgressLine> lines);
  /// False, with the player told, when the disk refuses it: the progress then stays with the one who played it.
  bool HandOver(std::string_view away, std::string_view back);
  /// Signs out the account that has just signed in, and waits for the next sign-in.
  Task<> SignOut();
  void SetOwner(const sdk::AuthUser& user);
  void OnLinked(const sdk::AuthUser& user);

  std::optional<bool> guestChoice;
};

}  // namespace kivra
