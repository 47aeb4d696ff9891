#include "local/auth/local_auth.h"

#include <sodium.h>

#include "core/extensions/string_ext.h"
#include "engine/data/crypto.h"
#include "engine/storage/preferences.h"
#include "engine/text/utf8.h"
#include "local/auth/local_sign_in_providers.h"
#include "local/cloud/cloud_link.h"

namespace local {
namespace {

using sdk::AuthError;
using sdk::AuthErrorCode;
using sdk::AuthProvider::kPassword;

constexpr Database::Sql kSchema = R"(
    CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, name TEXT DEFAULT '', photo TEXT DEFAULT '',
                                         email TEXT DEFAULT '', verified INTEGER DEFAULT 0, password_hash TEXT);
    CREATE TABLE IF NOT EXISTS identities (provider TEXT, subject TEXT, account TEXT, name TEXT,
                                           PRIMARY KEY (provider, subject));
    CREATE TABLE IF NOT EXISTS secrets (fingerprint TEXT PRIMARY KEY, purpose TEXT, account TEXT);)";

constexpr const char* kSessionKey = "local_auth_session";
constexpr const char* kSignedOutKey = "local_auth_signed_out";
constexpr const char* kForSession = "session";
constexpr const char* kForVerification = "verification";
constexpr const char* kForReset = "reset";

constexpr std::size_t kShortestPassword = 6;
constexpr unsigned kHashPasses = 2;
constexpr std::size_t kHashMemory = 19 << 20;

std::string HashPassword(const std::string& password) {
  if (Utf8::Length(password) < kShortestPassword) throw AuthError(AuthErrorCode::WeakPassword);
  char hash[crypto_pwhash_STRBYTES];
  if (sodium_init() < 0 || crypto_pwhash_str(hash, password.data(), password.size(), kHashPasses, kHashMemory) != 0) {
    throw std::runtime_error("The password could not be hashed");
  }
  return hash;
}

std::string Fingerprint(const std::string& secret) { return Crypto::ToHex(Crypto::Sha256(secret)); }

std::string TextOf(const Json& value) { return value.IsString() ? value.AsString() : ""; }

}  // namespace

LocalAuth::LocalAuth(const std::filesystem::path& file, std::string password)
    : file(file), devicePassword(std::move(password)), session(Unsealed(kSessionKey)) {
  try {
    Resolve();
    RevokeSignedOut();
  } catch (const DatabaseError& error) {
    // Tried again with each request.
    Note(error);
  }
}

template <typename Work>
auto LocalAuth::Serve(Work work) -> Task<std::invoke_result_t<Work&>> {
  co_await NextFrame();
  if (offline) throw AuthError(AuthErrorCode::NetworkRequestFailed);
  try {
    Resolve();
    RevokeSignedOut();
    co_return work();
  } catch (const DatabaseError& error) {
    Note(error);
    throw AuthError(AuthErrorCode::NetworkRequestFailed);
  }
}

Database& LocalAuth::Accounts() {
  if (database) return *database;
  const auto open = [&](Database::IfUnusable ifUnusable) {
    database = std::make_unique<Database>(file, kSchema, ifUnusable, CloudLink::kWaitForOthersMilliseconds);
  };
  try {
    open(Database::IfUnusable::Fail);
  } catch (const DatabaseError& error) {
    if (!error.damaged) throw;
    // Else no account could ever sign in.
    open(Database::IfUnusable::WorkInMemory);
  }
  return *database;
}

void LocalAuth::Note(const DatabaseError& error) {
  if (std::exchange(lastFailure, error.what()) != error.what()) {
    Log::Warning("The accounts service answers no request while it cannot use its file: {}", error.what());
  }
}

void LocalAuth::Resolve() {
  if (resolved) return;
  const std::string holder = session.empty() ? std::string() : HolderOf(kForSession, session);
  user = holder.empty() ? std::nullopt : std::optional(Read(holder));
  signedIn = holder;
  resolved = true;
}

// Signing in and out

std::optional<sdk::AuthUser> LocalAuth::CurrentUser() {
  try {
    Resolve();
    if (!signedIn.empty()) user = Read(signedIn);
  } catch (const DatabaseError& error) {
    // The record as last read.
    Note(error);
  }
  return signedIn.empty() ? std::nullopt : user;
}

LocalAuth::UserTask LocalAuth::SignInAnonymously() {
  return Serve([this] {
    if (signedIn.empty() || !Read(signedIn).anonymous) SignInAs(Crypto::NewGuid());
    return CurrentUser();
  });
}

LocalAuth::UserTask LocalAuth::SignIn(sdk::AuthCredential credential) {
  return Serve([this, credential = std::move(credential)] {
    const std::string owner = Check(credential);
    const std::string userId = owner.empty() ? Crypto::NewGuid() : owner;
    StartSession(userId, [&] {
      if (owner.empty()) AddIdentity(NewAccount(userId), credential);
    });
    return CurrentUser();
  });
}

void LocalAuth::SignInAs(const std::string& userId) {
  RevokeSignedOut();
  StartSession(userId, [&] { NewAccount(userId); });
}

void LocalAuth::StartSession(const std::string& userId, const std::function<void()>& first) {
  std::string secret;
  sdk::AuthUser account;
  Accounts().Transaction([&] {
    if (first) first();
    Revoke(session);
    secret = Issue(kForSession, userId);
    account = Read(userId);
  });
  session = std::move(secret);
  signedIn = userId;
  user = std::move(account);
  resolved = true;
  Seal(kSessionKey, session);
  Preferences::Save();
}

// The device signs out at once, and its session is revoked as soon as the file lets it.
void LocalAuth::SignOut() {
  const std::string secret = std::exchange(session, {});
  signedIn.clear();
  user.reset();
  resolved = true;
  Preferences::Delete(kSessionKey);
  if (secret.empty()) return;
  try {
    Revoke(secret);
  } catch (const DatabaseError& error) {
    Note(error);
    Seal(kSignedOutKey, secret);
    Preferences::Save();
  }
}

void LocalAuth::RevokeSignedOut() {
  if (!Preferences::Has(kSignedOutKey)) return;
  Revoke(Unsealed(kSignedOutKey));
  Preferences::Delete(kSignedOutKey);
}

std::string LocalAuth::Unsealed(const char* key) const {
  if (!Preferences::Has(key)) return {};
  const std::string sealed = Crypto::FromBase64(Preferences::GetString(key)).value_or("");
  return Crypto::Decrypt(sealed, devicePassword, key).value_or("");
}

void LocalAuth::Seal(const char* key, const std::string& secret) const {
  Preferences::SetString(key, Crypto::ToBase64(Crypto::Encrypt(secret, devicePassword, key)));
}

Task<std::string> LocalAuth::IdentityToken(bool forceRefresh) {
  return Serve([this, forceRefresh] {
    const std::string userId = RequireSignedIn();
    if (forceRefresh) StartSession(userId);
    return session;
  });
}

// Accounts

Task<sdk::AuthUser> LocalAuth::CreateUser(std::string email, std::string password) {
  return Serve([this, email = std::move(email), password = std::move(password)] {
    if (!StringExt::ValidateEmail(email)) throw AuthError(AuthErrorCode::InvalidEmail);
    const std::string userId = Crypto::NewGuid();
    StartSession(userId, [&] { AddIdentity(NewAccount(userId), {kPassword, email, password}); });
    return *user;
  });
}

LocalAuth::UserTask LocalAuth::Link(sdk::AuthCredential credential) {
  return Serve([this, credential = std::move(credential)] {
    Accounts().Transaction([&] { AddIdentity(RequireSignedIn(), credential); });
    return CurrentUser();
  });
}

Task<> LocalAuth::Reauthenticate(sdk::AuthCredential credential) {
  return Serve([this, credential = std::move(credential)] {
    if (Check(credential) != RequireSignedIn()) throw AuthError(AuthErrorCode::InvalidCredential);
  });
}

Task<> LocalAuth::UpdatePassword(std::string password) {
  return Serve([this, password = std::move(password)] { SetPassword(RequireSignedIn(), password); });
}

Task<> LocalAuth::UpdateProfile(std::string displayName, std::string photoUrl) {
  return Serve([this, displayName = std::move(displayName), photoUrl = std::move(photoUrl)] {
    Accounts().Execute("UPDATE accounts SET name = ?, photo = ? WHERE id = ?",
                       {displayName, photoUrl, RequireSignedIn()});
  });
}

Task<std::vector<std::string>> LocalAuth::FetchProviders(std::string email) {
  return Serve([this, email = std::move(email)] {
    std::vector<std::string> providers;
    const auto rows = Accounts().Query("SELECT provider FROM identities JOIN accounts ON account = id WHERE email = ?",
                                       {Utf8::ToLower(email)});
    for (const Json& row : rows) providers.push_back(row["provider"].AsString());
    return providers;
  });
}

const std::string& LocalAuth::RequireSignedIn() const {
  if (signedIn.empty()) throw AuthError(AuthErrorCode::NoSignedInUser);
  return signedIn;
}

sdk::AuthUser LocalAuth::Read(const std::string& userId) {
  const std::optional<Json> row = Accounts().QueryRow("SELECT * FROM accounts WHERE id = ?", {userId});
  if (!row) throw AuthError(AuthErrorCode::UserNotFound);
  const Json& account = *row;
  sdk::AuthUser user{userId, TextOf(account["name"]), TextOf(account["photo"]), TextOf(account["email"]),
                     account["verified"].AsInt() != 0};
  for (const Json& identity : Accounts().Query("SELECT * FROM identities WHERE account = ? ORDER BY rowid", {userId})) {
    user.providers.push_back({TextOf(identity["provider"]), TextOf(identity["name"])});
  }
  user.anonymous = user.providers.empty();
  return user;
}

std::string LocalAuth::NewAccount(const std::string& userId) {
  Accounts().Execute("INSERT OR IGNORE INTO accounts (id) VALUES (?)", {userId});
  return userId;
}

std::string LocalAuth::OwnerOf(const std::string& provider, const std::string& subject) {
  return TextOf(
      Accounts().QueryValue("SELECT account FROM identities WHERE provider = ? AND subject = ?", {provider, subject}));
}

std::string LocalAuth::Check(const sdk::AuthCredential& credential) {
  if (credential.provider != kPassword) return OwnerOf(credential.provider, ReadProviderToken(credential).subject);

  const std::string userId = OwnerOf(kPassword, Utf8::ToLower(credential.token));
  if (userId.empty()) throw AuthError(AuthErrorCode::UserNotFound);
  const std::string hash = TextOf(Accounts().QueryValue("SELECT password_hash FROM accounts WHERE id = ?", {userId}));
  if (crypto_pwhash_str_verify(hash.c_str(), credential.secret.data(), credential.secret.size()) != 0) {
    throw AuthError(AuthErrorCode::WrongPassword);
  }
  return userId;
}

void LocalAuth::AddIdentity(const std::string& userId, const sdk::AuthCredential& credential) {
  const bool byPassword = credential.provider == kPassword;
  const ProviderToken who =
      byPassword ? ProviderToken{.subject = Utf8::ToLower(credential.token)} : ReadProviderToken(credential);
  if (!OwnerOf(credential.provider, who.subject).empty()) {
    throw AuthError(byPassword ? AuthErrorCode::EmailAlreadyInUse : AuthErrorCode::CredentialAlreadyInUse);
  }
  Accounts().Execute("INSERT INTO identities VALUES (?, ?, ?, ?)",
                     {credential.provider, who.subject, userId, who.name});
  if (!byPassword) return;
  Accounts().Execute("UPDATE accounts SET email = ?, verified = 0 WHERE id = ?", {who.subject, userId});
  SetPassword(userId, credential.secret);
}

void LocalAuth::SetPassword(const std::string& userId, const std::string& password) {
  Accounts().Execute("UPDATE accounts SET password_hash = ? WHERE id = ?", {HashPassword(password), userId});
}

// Mails

Task<> LocalAuth::SendVerification() {
  return Serve([this] {
    const sdk::AuthUser account = Read(RequireSignedIn());
    onMail.Raise({Mail::Kind::Verification, account.email, Issue(kForVerification, account.userId)});
  });
}

Task<> LocalAuth::SendPasswordReset(std::string email) {
  return Serve([this, email = std::move(email)] {
    const std::string userId = OwnerOf(kPassword, Utf8::ToLower(email));
    if (userId.empty()) throw AuthError(AuthErrorCode::UserNotFound);
    onMail.Raise({Mail::Kind::PasswordReset, email, Issue(kForReset, userId)});
  });
}

bool LocalAuth::VerifyAddress(const std::string& code) { return Follow(kForVerification, code, {}); }

bool LocalAuth::ResetPassword(const std::string& code, const std::string& password) {
  if (Utf8::Length(password) < kShortestPassword) return false;
  return Follow(kForReset, code, [&](const std::string& userId) { SetPassword(userId, password); });
}

bool LocalAuth::Follow(const char* purpose, const std::string& code,
                       const std::function<void(const std::string& userId)>& act) {
  bool followed = false;
  try {
    Accounts().Transaction([&] {
      const std::string userId = HolderOf(purpose, code);
      if (userId.empty()) return;
      if (act) act(userId);
      // Answering the mail proves the address too, which saves a player whose first mail was lost.
      Accounts().Execute("UPDATE accounts SET verified = 1 WHERE id = ?", {userId});
      Revoke(code);
      followed = true;
    });
  } catch (const DatabaseError& error) {
    // It may have failed at the commit.
    followed = false;
    Note(error);
  }
  return followed;
}

// Secrets

std::string LocalAuth::Issue(const char* purpose, const std::string& userId) {
  std::string secret = Crypto::ToHex(Crypto::RandomBytes(32));
  Accounts().Execute("INSERT INTO secrets VALUES (?, ?, ?)", {Fingerprint(secret), purpose, userId});
  return secret;
}

std::string LocalAuth::HolderOf(const char* purpose, const std::string& secret) {
  return TextOf(Accounts().QueryValue("SELECT account FROM secrets WHERE fingerprint = ? AND purpose = ?",
                                      {Fingerprint(secret), purpose}));
}

void LocalAuth::Revoke(const std::string& secret) {
  Accounts().Execute("DELETE FROM secrets WHERE fingerprint = ?", {Fingerprint(secret)});
}

}  // namespace local
