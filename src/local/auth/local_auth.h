#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
///
/// Its requests are served on the game's main thread, so a file that another process holds fails them at once, as an
/// unreachable service does, and they change nothing; the game asks again. The signed-in user is known on the device
/// in the meantime.
class LocalAuth final : public sdk::CloudAuth, public Object {
 public:
  /// This device's session is kept among its preferences, encrypted under `devicePassword`.
  LocalAuth(const std::filesystem::path& file, std::string devicePassword);

  /// Every request fails.
  bool offline = false;
  Signal<const Mail&> onMail;

  // The links in the mails. Each works once, and not while the file is busy.
  bool VerifyAddress(const std::string& code);
  bool ResetPassword(const std::string& code, const std::string& password);

  /// Signs an anonymous account with a known id in, so that tests can put one player on two devices.
  void SignInAs(const std::string& userId);
  /// Empty while nobody is signed in, or while the file has not yet told whom this device's session is for.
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
  /// The way there and back: an answer never comes inside the call. Fails with an `sdk::AuthError` whatever fails.
  template <typename Work>
  auto Serve(Work work) -> Task<std::invoke_result_t<Work&>>;
  /// The database, opened if it was not yet. Throws `DatabaseError` while the file cannot be used.
  Database& Accounts();
  /// Logs each new reason why the file cannot be used.
  void Note(const DatabaseError& error);
  /// Learns whom this device's session is for, once the file can be read.
  void Resolve();
  /// Revokes the session that was signed out while the file was busy. It is kept sealed among the preferences until
  /// then, so that it outlasts a kill.
  void RevokeSignedOut();
  std::string Unsealed(const char* key) const;
  void Seal(const char* key, const std::string& secret) const;
  const std::string& RequireSignedIn() const;
  sdk::AuthUser Read(const std::string& userId);
  std::string NewAccount(const std::string& userId);
  /// Empty when no account has that identity.
  std::string OwnerOf(const std::string& provider, const std::string& subject);
  /// The account that a credential proves; empty for a provider's user who has none yet.
  std::string Check(const sdk::AuthCredential& credential);
  void AddIdentity(const std::string& userId, const sdk::AuthCredential& credential);
  void SetPassword(const std::string& userId, const std::string& password);
  /// Follows a mail's link: `act` for its account, which proves the address, and the code is spent.
  bool Follow(const char* purpose, const std::string& code, const std::function<void(const std::string& userId)>& act);

  /// In one transaction, after `first`: the new session replaces this device's.
  void StartSession(const std::string& userId, const std::function<void()>& first = {});
  std::string Issue(const char* purpose, const std::string& userId);
  /// The account that `secret` was issued for; empty when it was not.
  std::string HolderOf(const char* purpose, const std::string& secret);
  void Revoke(const std::string& secret);

  std::filesystem::path file;
  std::unique_ptr<Database> database;
  std::string lastFailure;
  std::string devicePassword;
  std::string session;
  bool resolved = false;
  std::string signedIn;
  /// As last read, so that the device knows who is signed in while the file is busy.
  std::optional<sdk::AuthUser> user;
};

}  // namespace local
