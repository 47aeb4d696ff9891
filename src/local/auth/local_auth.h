#pragma once

#include <filesystem>
#include <string>

#include "local/server/database.h"
#include "sdk/auth/cloud_auth.h"

namespace local {

/// A mail that the accounts service would send. Its link is followed by calling the service with `code`.
struct Mail {
  enum class Kind { Verification, PasswordReset };

  Kind kind;
  std::string address;
  std::string code;
};

/// The backend's accounts on an SQLite file. Passwords, sessions and mailed codes are stored only as hashes.
class LocalAuth final : public sdk::CloudAuth, public Object {
 public:
  /// This device's session is kept among its preferences, encrypted under `devicePassword`.
  LocalAuth(const std::filesystem::path& file, std::string devicePassword);

  /// Every request fails.
  bool offline = false;
  Signal<const Mail&> onMail;

  // The links in the mails. Each works once.
  bool VerifyAddress(const std::string& code);
  bool ResetPassword(const std::string& code, const std::string& password);

  /// Signs an anonymous account with a known id in, so that tests can put one player on two devices.
  void SignInAs(const std::string& userId);
  /// Empty while nobody is signed in.
  const std::string& SignedInUserId() const { return signedIn; }

  std::optional<sdk::AuthUser> CurrentUser() override;
  UserTask SignInAnonymously() override;
  UserTask SignIn(sdk::AuthCredential credential) override;
  Task<sdk::AuthUser> CreateUser(std::string email, std::string password) override;
  void SignOut() override;
  Task<> SendPasswordReset(std::string email) override;
  Task<std::vector<std::string>> FetchProviders(std::string email) override;
  UserTask Link(sdk::AuthCredential credential) override;
  Task<> Reauthenticate(sdk::AuthCredential credential) override;
  Task<> SendVerification() override;
  Task<> UpdatePassword(std::string password) override;
  Task<> UpdateProfile(std::string displayName, std::string photoUrl) override;
  Task<std::string> IdentityToken(bool forceRefresh) override;

 private:
  /// The way there and back: an answer never comes inside the call.
  Task<> Reach();
  const std::string& RequireSignedIn() const;
  sdk::AuthUser Read(const std::string& userId);
  std::string NewAccount(const std::string& userId);
  /// Empty when no account has that identity.
  std::string OwnerOf(const std::string& provider, const std::string& subject);
  /// The account that a credential proves; empty for a provider's user who has none yet.
  std::string Check(const sdk::AuthCredential& credential);
  void AddIdentity(const std::string& userId, const sdk::AuthCredential& credential);
  void SetPassword(const std::string& userId, const std::string& password);

  void StartSession(const std::string& userId);
  std::string Issue(const char* purpose, const std::string& userId);
  /// The account that `secret` was issued for; empty when it was not.
  std::string HolderOf(const char* purpose, const std::string& secret);
  void Revoke(const std::string& secret);

  Database database;
  std::string devicePassword;
  std::string session;
  std::string signedIn;
};

}  // namespace local
