#include "local/auth/local_auth.h"

#include <sodium.h>

#include "core/extensions/string_ext.h"
#include "engine/data/crypto.h"
#include "engine/storage/preferences.h"
#include "engine/text/utf8.h"
#include "local/auth/local_sign_in_providers.h"

namespace local {
namespace {

using sdk::AuthError;
using sdk::AuthErrorCode;
using sdk::AuthProvider::kPassword;

constexpr const char* kSessionKey = "local_auth_session";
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
    : database(file, R"(
        CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, name TEXT DEFAULT '', photo TEXT DEFAULT '',
                                             email TEXT DEFAULT '', verified INTEGER DEFAULT 0, password_hash TEXT);
        CREATE TABLE IF NOT EXISTS identities (provider TEXT, subject TEXT, account TEXT, name TEXT,
                                               PRIMARY KEY (provider, subject));
        CREATE TABLE IF NOT EXISTS secrets (fingerprint TEXT PRIMARY KEY, purpose TEXT, account TEXT);)"),
      devicePassword(std::move(password)) {
  if (!Preferences::Has(kSessionKey)) return;
  const std::string sealed = Crypto::FromBase64(Preferences::GetString(kSessionKey)).value_or("");
  session = Crypto::Decrypt(sealed, devicePassword, kSessionKey).value_or("");
  signedIn = HolderOf(kForSession, session);
}

Task<> LocalAuth::Reach() {
  co_await NextFrame();
  if (offline) throw AuthError(AuthErrorCode::NetworkRequestFailed);
}

// Signing in and out

std::optional<sdk::AuthUser> LocalAuth::CurrentUser() {
  return signedIn.empty() ? std::nullopt : std::optional(Read(signedIn));
}

LocalAuth::UserTask LocalAuth::SignInAnonymously() {
  co_await Reach();
  if (signedIn.empty() || !Read(signedIn).anonymous) StartSession(NewAccount(Crypto::NewGuid()));
  co_return CurrentUser();
}

LocalAuth::UserTask LocalAuth::SignIn(sdk::AuthCredential credential) {
  co_await Reach();
  std::string userId = Check(credential);
  if (userId.empty()) database.Transaction([&] { AddIdentity(userId = NewAccount(Crypto::NewGuid()), credential); });
  StartSession(userId);
  co_return CurrentUser();
}

void LocalAuth::SignInAs(const std::string& userId) { StartSession(NewAccount(userId)); }

void LocalAuth::StartSession(const std::string& userId) {
  Revoke(session);
  session = Issue(kForSession, userId);
  signedIn = userId;
  Preferences::SetString(kSessionKey, Crypto::ToBase64(Crypto::Encrypt(session, devicePassword, kSessionKey)));
  Preferences::Save();
}

void LocalAuth::SignOut() {
  Revoke(std::exchange(session, {}));
  signedIn.clear();
  Preferences::Delete(kSessionKey);
}

Task<std::string> LocalAuth::IdentityToken(bool forceRefresh) {
  co_await Reach();
  const std::string userId = RequireSignedIn();
  if (forceRefresh) StartSession(userId);
  co_return session;
}

// Accounts

Task<sdk::AuthUser> LocalAuth::CreateUser(std::string email, std::string password) {
  co_await Reach();
  if (!StringExt::ValidateEmail(email)) throw AuthError(AuthErrorCode::InvalidEmail);
  const std::string userId = Crypto::NewGuid();
  database.Transaction([&] { AddIdentity(NewAccount(userId), {kPassword, email, password}); });
  StartSession(userId);
  co_return Read(userId);
}

LocalAuth::UserTask LocalAuth::Link(sdk::AuthCredential credential) {
  co_await Reach();
  database.Transaction([&] { AddIdentity(RequireSignedIn(), credential); });
  co_return CurrentUser();
}

Task<> LocalAuth::Reauthenticate(sdk::AuthCredential credential) {
  co_await Reach();
  if (Check(credential) != RequireSignedIn()) throw AuthError(AuthErrorCode::InvalidCredential);
}

Task<> LocalAuth::UpdatePassword(std::string password) {
  co_await Reach();
  SetPassword(RequireSignedIn(), password);
}

Task<> LocalAuth::UpdateProfile(std::string displayName, std::string photoUrl) {
  co_await Reach();
  database.Execute("UPDATE accounts SET name = ?, photo = ? WHERE id = ?", {displayName, photoUrl, RequireSignedIn()});
}

Task<std::vector<std::string>> LocalAuth::FetchProviders(std::string email) {
  co_await Reach();
  std::vector<std::string> providers;
  const auto rows = database.Query("SELECT provider FROM identities JOIN accounts ON account = id WHERE email = ?",
                                   {Utf8::ToLower(email)});
  for (const Json& row : rows) providers.push_back(row["provider"].AsString());
  co_return providers;
}

const std::string& LocalAuth::RequireSignedIn() const {
  if (signedIn.empty()) throw AuthError(AuthErrorCode::NoSignedInUser);
  return signedIn;
}

sdk::AuthUser LocalAuth::Read(const std::string& userId) {
  const std::optional<Json> row = database.QueryRow("SELECT * FROM accounts WHERE id = ?", {userId});
  if (!row) throw AuthError(AuthErrorCode::UserNotFound);
  const Json& account = *row;
  sdk::AuthUser user{userId, TextOf(account["name"]), TextOf(account["photo"]), TextOf(account["email"]),
                     account["verified"].AsInt() != 0};
  for (const Json& identity : database.Query("SELECT * FROM identities WHERE account = ? ORDER BY rowid", {userId})) {
    user.providers.push_back({TextOf(identity["provider"]), TextOf(identity["name"])});
  }
  user.anonymous = user.providers.empty();
  return user;
}

std::string LocalAuth::NewAccount(const std::string& userId) {
  database.Execute("INSERT OR IGNORE INTO accounts (id) VALUES (?)", {userId});
  return userId;
}

std::string LocalAuth::OwnerOf(const std::string& provider, const std::string& subject) {
  return TextOf(
      database.QueryValue("SELECT account FROM identities WHERE provider = ? AND subject = ?", {provider, subject}));
}

std::string LocalAuth::Check(const sdk::AuthCredential& credential) {
  if (credential.provider != kPassword) return OwnerOf(credential.provider, ReadProviderToken(credential).subject);

  const std::string userId = OwnerOf(kPassword, Utf8::ToLower(credential.token));
  if (userId.empty()) throw AuthError(AuthErrorCode::UserNotFound);
  const std::string hash = TextOf(database.QueryValue("SELECT password_hash FROM accounts WHERE id = ?", {userId}));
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
  database.Execute("INSERT INTO identities VALUES (?, ?, ?, ?)", {credential.provider, who.subject, userId, who.name});
  if (!byPassword) return;
  database.Execute("UPDATE accounts SET email = ?, verified = 0 WHERE id = ?", {who.subject, userId});
  SetPassword(userId, credential.secret);
}

void LocalAuth::SetPassword(const std::string& userId, const std::string& password) {
  database.Execute("UPDATE accounts SET password_hash = ? WHERE id = ?", {HashPassword(password), userId});
}

// Mails

Task<> LocalAuth::SendVerification() {
  co_await Reach();
  const sdk::AuthUser user = Read(RequireSignedIn());
  onMail.Raise({Mail::Kind::Verification, user.email, Issue(kForVerification, user.userId)});
}

Task<> LocalAuth::SendPasswordReset(std::string email) {
  co_await Reach();
  const std::string userId = OwnerOf(kPassword, Utf8::ToLower(email));
  if (userId.empty()) throw AuthError(AuthErrorCode::UserNotFound);
  onMail.Raise({Mail::Kind::PasswordReset, email, Issue(kForReset, userId)});
}

bool LocalAuth::VerifyAddress(const std::string& code) {
  const std::string userId = HolderOf(kForVerification, code);
  if (userId.empty()) return false;
  database.Execute("UPDATE accounts SET verified = 1 WHERE id = ?", {userId});
  Revoke(code);
  return true;
}

bool LocalAuth::ResetPassword(const std::string& code, const std::string& password) {
  const std::string userId = HolderOf(kForReset, code);
  if (userId.empty() || Utf8::Length(password) < kShortestPassword) return false;
  SetPassword(userId, password);
  // Answering the mail proves the address too, which saves a player whose first mail was lost.
  database.Execute("UPDATE accounts SET verified = 1 WHERE id = ?", {userId});
  Revoke(code);
  return true;
}

// Secrets

std::string LocalAuth::Issue(const char* purpose, const std::string& userId) {
  std::string secret = Crypto::ToHex(Crypto::RandomBytes(32));
  database.Execute("INSERT INTO secrets VALUES (?, ?, ?)", {Fingerprint(secret), purpose, userId});
  return secret;
}

std::string LocalAuth::HolderOf(const char* purpose, const std::string& secret) {
  return TextOf(database.QueryValue("SELECT account FROM secrets WHERE fingerprint = ? AND purpose = ?",
                                    {Fingerprint(secret), purpose}));
}

void LocalAuth::Revoke(const std::string& secret) {
  database.Execute("DELETE FROM secrets WHERE fingerprint = ?", {Fingerprint(secret)});
}

}  // namespace local
