#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/boot/hand_over_decision.h"
#include "core/boot/boot_step.h"
#include "playerdata/remotedata/firestore.h"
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
  enum class Taken {
    /// The documents in play are the account's, or are to be.
    Yes,
    /// The disk refused: the account is signed out, and the progress stays with the account that played it.
    Refused,
    /// The guest chose to keep their progress, or the disk refused to let it give way.
    StaysWithTheGuest,
  };

  Task<> TakeOver(sdk::AuthUser user);
  Task<Taken> HandOverTo(std::string userId);
  /// Whether the guest's progress gave way to the account's, or went into it; false when the guest stays a guest.
  /// What the account left on this device, and the progress that it holds.
  struct AccountShelf {
    app::Shelf state = app::Shelf::None;
    Json progress;
    /// What its documents last saw of the copy's sums.
    Json seen;
  };
  Task<bool> HandOverFromGuest(std::string userId, AccountShelf shelf);
  /// Judged from the shelf's own documents. One that cannot be listed is set aside, never followed nor brought back.
  static AccountShelf ShelfOf(const std::string& userId);
  /// What the account plays on should the guest give way, as the question shows it.
  Json AccountAfterGivingWay(const std::string& userId, app::CloudCopy copy, const remotedata::StoredDocument& stored,
                             const AccountShelf& shelf) const;
  /// The account's cloud copy, with what this device could not send it yet, asked for until the store answers. With
  /// `anew`, it is first written anew as a new account's, so that the device's progress fills it, and nothing is read.
  Task<remotedata::StoredDocument> ReachAccount(std::string userId, bool anew);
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
