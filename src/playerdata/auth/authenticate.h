#pragma once

#include <optional>
#include <string>

#include "engine/prelude.h"
#include "sdk/auth/sign_in_providers.h"

enum class AuthType { Anonymous, Google, PlayGames, Facebook, Apple, GameCenter };

namespace kivra {

struct UpdatePasswordResult {
  bool success = false;
  /// The backend's error code as text; empty on success.
  std::string error;
};

/// Signs the player in to the cloud backend, and looks after their account there.
class Authenticate {
 public:
  using AuthenicateEvent = Signal<const sdk::AuthUser&>;
  using CredentialTask = Task<std::optional<sdk::AuthCredential>>;

  inline static AppLocal<AuthenicateEvent> authenticateSuccess;
  inline static AppLocal<Signal<sdk::AuthErrorCode>> authenticateFailed;
  inline static AppLocal<AuthenicateEvent> linkAccountSuccess;
  inline static AppLocal<Signal<sdk::AuthErrorCode>> linkAccountFailed;

  /// Of the last sign-in or link with a provider.
  inline static AppLocal<std::optional<sdk::AuthCredential>> Credential;
  /// Further links are ignored while one is under way.
  inline static AppLocal<bool> Linking;
  /// The address that came with the last Google or Apple credential.
  inline static AppLocal<std::string> LinkingEmail;

  static sdk::CloudAuth& Auth() { return Use<sdk::CloudAuth>(); }

  // These four tell their outcome through the events.
  static Task<> Login(AuthType type);
  static Task<> LoginWithEmail(std::string email, std::string password);
  static Task<> LoginWithCredential(std::optional<sdk::AuthCredential> credential);
  static Task<> LinkAccount(AuthType type);
  /// Only logs the providers of a verified account.
  static Task<> UnlinkAccount();

  /// The account cannot sign in until the mail that this sends has been answered.
  static Task<sdk::AuthUser> CreateUserWithEmailAndPassword(std::string email, std::string password);
  static Task<> ReauthenticateWithPassword(std::string password);
  static Task<UpdatePasswordResult> UpdatePasswordAsync(std::string password);
  static Task<> SendPasswordResetEmail(std::string email);
  /// Always fails on this platform.
  static Task<bool> DeleteAccount();
  /// Gives a user without a name the name and photo of their first provider. Answers the user as they are then.
  static Task<sdk::AuthUser> UpdateUserProfile(sdk::AuthUser user);

  static void Logout();
  static void AppleAccountLogout();
  static void GoogleAccountLogout();

  // Each answers nothing when the player cancels or the provider refuses.
  static CredentialTask GetGoogleCredential();
  static CredentialTask GetPlayGamesCredential();
  static CredentialTask GetGameCenterCredential();
  static CredentialTask GetAppleCredential();
  static Task<sdk::SocialPlatform::LocalUser> LoadSocialUser();
};

}  // namespace kivra
