#pragma once

#include <filesystem>
#include <string>

#include "sdk/auth/sign_in_providers.h"

namespace local {

/// How the four providers' stand-ins behave; `Service<SignInProviders>()`.
struct SignInProviders {
  /// Whether the player agrees when a provider asks.
  bool accept = true;
  /// Who the player is to the providers. Each device makes up its own unless this is set.
  std::string subject;
  std::string name = "Player";

  bool appleSupported = false;
  /// A full Apple login has succeeded, so a quick one will.
  bool appleAuthorized = false;
  /// Tells the Apple plug-in, at its next update, that the player withdrew their consent.
  bool revokeApple = false;
};

/// What a stand-in provider vouches for.
struct ProviderToken {
  std::string provider;
  std::string subject;
  std::string name;
  std::string nonce;

  void Fields(Archive& a) { a("provider", provider)("subject", subject)("name", name)("nonce", nonce); }
};

/// Throws an `sdk::AuthError` unless the token is its provider's and its nonce is the hash of the credential's.
ProviderToken ReadProviderToken(const sdk::AuthCredential& credential);

/// Provides the accounts service, with its data in `cloudFolder`, and the four providers. From then on the document
/// store serves a player their own document only.
void ProvideSignIn(const std::filesystem::path& cloudFolder, std::string devicePassword);

}  // namespace local
