#include "local/auth/local_sign_in_providers.h"

#include "engine/data/crypto.h"
#include "engine/storage/preferences.h"
#include "local/auth/local_auth.h"
#include "local/cloud/local_document_store.h"

namespace local {
namespace {

constexpr const char* kSubjectKey = "local_provider_subject";
constexpr const char* kAddress = "player@quendel.test";

SignInProviders& Settings() { return Service<SignInProviders>(); }

std::string Subject() {
  if (!Settings().subject.empty()) return Settings().subject;
  if (!Preferences::Has(kSubjectKey)) Preferences::SetString(kSubjectKey, Crypto::NewGuid());
  return Preferences::GetString(kSubjectKey);
}

std::string Vouch(const char* provider, std::string nonce = {}) {
  return Archive::Write(ProviderToken{provider, Subject(), Settings().name, std::move(nonce)}).Dump();
}

class LocalGoogleSignIn final : public sdk::GoogleSignIn {
 public:
  Task<User> SignIn() override {
    constexpr int kCancelled = 2;
    constexpr int kDeveloperError = 6;
    co_await NextFrame();
    if (!configuration || !configuration->requestIdToken)
      throw Error(kDeveloperError, "No identity token was asked for");
    if (!signedIn && !Settings().accept) throw Error(kCancelled, "The player cancelled");
    signedIn = true;
    co_return User{configuration->requestEmail ? kAddress : "", Vouch(sdk::AuthProvider::kGoogle)};
  }
  void SignOut() override { signedIn = false; }

 private:
  bool signedIn = false;
};

class LocalSocialPlatform final : public sdk::SocialPlatform {
 public:
  void ActivatePlayGames(const std::string& webClientId) override { playGames = !webClientId.empty(); }

  Task<std::optional<LocalUser>> Authenticate() override {
    co_await NextFrame();
    if (!Settings().accept) co_return std::nullopt;
    co_return LocalUser{Subject(), Settings().name};
  }
  Task<std::string> RequestServerSideAccess(bool) override {
    if (!playGames) throw std::runtime_error("Play Games is not activated");
    co_return Vouch(sdk::AuthProvider::kPlayGames);
  }
  Task<sdk::AuthCredential> GameCenterCredential() override {
    co_return sdk::AuthCredential{sdk::AuthProvider::kGameCenter, Vouch(sdk::AuthProvider::kGameCenter)};
  }

 private:
  bool playGames = false;
};

class LocalAppleManager final : public sdk::AppleAuthManager, public Object {
 public:
  Task<std::optional<IdCredential>> QuickLogin(std::string nonce) override {
    co_await nextUpdate.GetTask();
    if (!Settings().appleAuthorized) throw Error(ErrorCode::Unknown, "There is no earlier authorisation");
    co_return Credential(nonce, /*withEmail=*/false);
  }
  Task<IdCredential> LoginWithAppleId(int options, std::string nonce) override {
    co_await nextUpdate.GetTask();
    if (!Settings().accept) throw Error(ErrorCode::Canceled, "The player cancelled");
    Settings().appleAuthorized = true;
    co_return Credential(nonce, options & kIncludeEmail);
  }
  Task<sdk::AppleCredentialState> GetCredentialState(std::string userId) override {
    using enum sdk::AppleCredentialState;
    co_await nextUpdate.GetTask();
    if (userId != Subject()) co_return NotFound;
    co_return Settings().appleAuthorized ? Authorized : Revoked;
  }

  void Update() override {
    if (std::exchange(Settings().revokeApple, false)) {
      Settings().appleAuthorized = false;
      onCredentialsRevoked("The player withdrew their consent");
    }
    std::exchange(nextUpdate, {}).Resolve();
  }

 private:
  static IdCredential Credential(const std::string& nonce, bool withEmail) {
    return {Subject(), withEmail ? kAddress : "", Vouch(sdk::AuthProvider::kApple, nonce), Crypto::NewGuid()};
  }

  TaskSource<> nextUpdate;
};

class LocalAppleSignIn final : public sdk::AppleSignIn {
 public:
  bool IsCurrentPlatformSupported() const override { return Settings().appleSupported; }
  std::shared_ptr<sdk::AppleAuthManager> CreateManager() override { return std::make_shared<LocalAppleManager>(); }
};

}  // namespace

ProviderToken ReadProviderToken(const sdk::AuthCredential& credential) {
  ProviderToken token;
  try {
    Archive::Read(Json::Parse(credential.token), token);
  } catch (const DataError&) {
    throw sdk::AuthError(sdk::AuthErrorCode::InvalidCredential);
  }
  const bool nonceFits = token.nonce.empty() || token.nonce == Crypto::ToHex(Crypto::Sha256(credential.rawNonce));
  if (token.provider != credential.provider || token.subject.empty() || !nonceFits) {
    throw sdk::AuthError(sdk::AuthErrorCode::InvalidCredential);
  }
  return token;
}

void ProvideSignIn(const std::filesystem::path& cloudFolder, std::string devicePassword) {
  const auto accounts = std::make_shared<LocalAuth>(cloudFolder / "cloud_accounts.db", std::move(devicePassword));
  Provide<LocalAuth>(accounts);
  Provide<sdk::CloudAuth>(accounts);
  Provide<sdk::CloudIdentity>(accounts);
  Use<LocalDocumentStore>().mayReach = [accounts](const sdk::DocumentReference& document) {
    return document.id == accounts->SignedInUserId();
  };

  Provide<sdk::GoogleSignIn>(std::make_shared<LocalGoogleSignIn>());
  Provide<sdk::SocialPlatform>(std::make_shared<LocalSocialPlatform>());
  Provide<sdk::AppleSignIn>(std::make_shared<LocalAppleSignIn>());
}

}  // namespace local
