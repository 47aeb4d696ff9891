#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/auth/cloud_auth.h"

namespace sdk {

class GoogleSignIn {
 public:
  struct Configuration {
    std::string webClientId;
    bool requestIdToken = false;
    bool requestProfile = false;
    bool requestEmail = false;
    bool forceTokenRefresh = false;
    bool requestAuthCode = false;
    bool useGameSignIn = false;
    bool hidePopups = false;
  };
  struct User {
    std::string email;
    std::string idToken;
  };
  /// Cancelled or refused.
  struct Error : std::runtime_error {
    Error(int status, const std::string& message) : runtime_error(message), status(status) {}
    int status;
  };

  virtual ~GoogleSignIn() = default;

  std::optional<Configuration> configuration;
  bool debugLogging = false;

  virtual Task<User> SignIn() = 0;
  virtual void SignOut() = 0;
};

/// The device's game service: Play Games once that is activated, and otherwise Game Center.
class SocialPlatform {
 public:
  struct LocalUser {
    std::string id;
    std::string userName;
  };

  virtual ~SocialPlatform() = default;

  virtual void ActivatePlayGames(const std::string& webClientId) = 0;
  /// Nothing when the player refuses.
  virtual Task<std::optional<LocalUser>> Authenticate() = 0;
  /// The code that proves a Play Games sign-in to the backend.
  virtual Task<std::string> RequestServerSideAccess(bool forceRefresh) = 0;
  virtual Task<AuthCredential> GameCenterCredential() = 0;
};

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

/// Answers only from inside `Update`.
class AppleAuthManager {
 public:
  enum class ErrorCode { Unknown, Canceled, InvalidResponse, NotHandled, Failed };
  struct Error : std::runtime_error {
    Error(ErrorCode code, const std::string& message) : runtime_error(message), code(code) {}
    ErrorCode code;
  };
  struct IdCredential {
    std::string user;
    std::string email;
    std::string identityToken;
    std::string authorizationCode;
  };

  static constexpr int kIncludeFullName = 1;
  static constexpr int kIncludeEmail = 2;

  virtual ~AppleAuthManager() = default;

  /// With the plug-in's message.
  Callback<const std::string&> onCredentialsRevoked;

  /// Nothing when the stored authorisation is of another kind, such as a password.
  virtual Task<std::optional<IdCredential>> QuickLogin(std::string nonce) = 0;
  virtual Task<IdCredential> LoginWithAppleId(int options, std::string nonce) = 0;
  virtual Task<AppleCredentialState> GetCredentialState(std::string userId) = 0;
  virtual void Update() = 0;
};

class AppleSignIn {
 public:
  virtual ~AppleSignIn() = default;

  virtual bool IsCurrentPlatformSupported() const = 0;
  virtual std::shared_ptr<AppleAuthManager> CreateManager() = 0;
};

}  // namespace sdk
