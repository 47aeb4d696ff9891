#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "sdk/cloud/cloud_backend.h"

namespace sdk {

/// Why a sign-in failed. The backend may give other numbers than these.
enum class AuthErrorCode {
  None = 0,
  InvalidCredential = 4,
  EmailAlreadyInUse = 8,
  CredentialAlreadyInUse = 10,
  InvalidEmail = 11,
  WrongPassword = 12,
  UserNotFound = 14,
  NetworkRequestFailed = 19,
  NoSignedInUser = 22,
  WeakPassword = 23,
  MethodNotAvailable = 25,
  UnverifiedEmail = 74,
};

struct AuthError : std::runtime_error {
  explicit AuthError(AuthErrorCode code)
      : runtime_error(Format("Authentication error {}", EnumName(code))), code(code) {}
  AuthErrorCode code;
};

namespace AuthProvider {
inline constexpr const char* kPassword = "password";
inline constexpr const char* kGoogle = "google";
inline constexpr const char* kPlayGames = "playgames";
inline constexpr const char* kGameCenter = "gamecenter";
inline constexpr const char* kApple = "apple";
}  // namespace AuthProvider

/// Proof of a sign-in with a provider. All but `provider` is secret.
struct AuthCredential {
  std::string provider;
  /// The provider's identity token or server code; the address, for a password.
  std::string token;
  /// The provider's access token, if it gives one; or the password.
  std::string secret;
  /// What the nonce inside the token was hashed from, if there is one.
  std::string rawNonce;
};

struct AuthUser {
  struct Provider {
    std::string providerId;
    std::string displayName;
    std::string photoUrl;
  };

  std::string userId;
  std::string displayName;
  std::string photoUrl;
  std::string email;
  bool emailVerified = false;
  bool anonymous = false;
  std::vector<Provider> providers;
};

/// The cloud backend's accounts. It remembers who is signed in from run to run. Every task may fail with an
/// `AuthError`.
class CloudAuth : public CloudIdentity {
 public:
  using UserTask = Task<std::optional<AuthUser>>;

  virtual std::optional<AuthUser> CurrentUser() = 0;
  virtual UserTask SignInAnonymously() = 0;
  virtual UserTask SignIn(AuthCredential credential) = 0;
  /// Also signs the new account in.
  virtual Task<AuthUser> CreateUser(std::string email, std::string password) = 0;
  virtual void SignOut() = 0;

  virtual Task<> SendPasswordReset(std::string email) = 0;
  virtual Task<std::vector<std::string>> FetchProviders(std::string email) = 0;

  // Each of these is about the signed-in user.
  virtual UserTask Link(AuthCredential credential) = 0;
  virtual Task<> Reauthenticate(AuthCredential credential) = 0;
  virtual Task<> SendVerification() = 0;
  virtual Task<> UpdatePassword(std::string password) = 0;
  virtual Task<> UpdateProfile(std::string displayName, std::string photoUrl) = 0;
};

}  // namespace sdk
