#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "sdk/auth/sign_in_providers.h"

namespace kivra {

/// Gets an Apple ID credential from the plug-in and turns it into one for the cloud backend.
class SignInWithAppleHelper {
 public:
  static constexpr std::string_view charset = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
  static constexpr std::string_view AppleUserIdKey = "kivra_appleUserId";

  /// The quick login, or else the full one. Nothing when that is refused; fails where the platform has no such sign-in.
  static Task<std::optional<sdk::AuthCredential>> GetCredential();
  /// Fails with the name of the plug-in's error code.
  static Task<sdk::AuthCredential> AttemptQuickLogin();
  static Task<std::optional<sdk::AuthCredential>> LoginWithAppleId();
  static Task<std::optional<std::string>> GetAuthorizationCode();
  /// Forgets the stored id when it is revoked or unknown.
  static Task<sdk::AppleCredentialState> CheckCredentialStatusForUserId(std::string appleUserId);
  static void SignOut();
  /// Of the last credential; empty when it was not shared.
  static const std::string& Email();

  /// Lets the plug-in hand over its answers.
  static void Update();

  static std::string GenerateRandomString(int length);
  static std::string GenerateSHA256NonceFromRawNonce(std::string_view rawNonce);
  static void Log(std::string_view message);
};

class AppleAuthUpdater final : public Component {
 public:
  void OnFrame() override { SignInWithAppleHelper::Update(); }
};

}  // namespace kivra
