/*
 * Talks to the Apple sign-in plug-in and turns its answers into backend credentials. GetCredential
 * tries the quick login and falls back to the full one; each makes its own nonce, shows the
 * plug-in only the hash and passes the raw text to Accept. The manager, the component that pumps
 * it and the last address sit in one shared state. Requests obtain the manager through
 * PumpedManager, which sees to it that the pump exists first.
 */
#include "playerdata/auth/sign_in_with_apple_helper.h"

#include "engine/data/crypto.h"
#include "engine/storage/preferences.h"

namespace kivra {
namespace {

using Helper = SignInWithAppleHelper;
using Manager = sdk::AppleAuthManager;

constexpr int kNonceLength = 32;
// Bytes drawn per round. The charset has 64 characters, so about 4 of 16 bytes are usable and a
// nonce of 32 takes around eight rounds.
constexpr int kRandomBatch = 16;
constexpr int kLoginOptions = Manager::kIncludeFullName | Manager::kIncludeEmail;

// Null where the platform is not supported; PumpedManager turns that into an exception.
std::shared_ptr<Manager> NewManager() {
  auto& plugIn = Use<sdk::AppleSignIn>();
  return plugIn.IsCurrentPlatformSupported() ? plugIn.CreateManager() : nullptr;
}

struct State {
  std::shared_ptr<Manager> appleAuth = NewManager();
  Ref<AppleAuthUpdater> appleAuthUpdater;
  std::string email;
};

AppLocal<State> state;

/// The manager, with something to pump it: it would never answer otherwise.
Manager& PumpedManager() {
  if (!state->appleAuthUpdater) {
    state->appleAuthUpdater = Scene::Persistent().AddChild("Apple Auth Updater").Add<AppleAuthUpdater>();
  }
  if (!state->appleAuth) throw std::runtime_error("Sign in with Apple is not supported on this platform");
  return *state->appleAuth;
}

// The plug-in was given only the hash, so the raw nonce has to travel in the credential for the
// backend to match it against the identity token.
sdk::AuthCredential Accept(const Manager::IdCredential& apple, std::string rawNonce) {
  sdk::AuthCredential credential{sdk::AuthProvider::kApple, apple.identityToken, apple.authorizationCode,
                                 std::move(rawNonce)};
  // Overwritten on each acceptance, even with an empty address, so that Email cannot answer with
  // that of an earlier account.
  state->email = apple.email;
  Preferences::SetString(Helper::AppleUserIdKey, apple.user);
  Log::Info("ret.proder {}", credential.provider);
  return credential;
}

}  // namespace

Task<std::optional<sdk::AuthCredential>> Helper::GetCredential() {
  // Called outside the try block, so that an unsupported platform fails the whole call instead of
  // passing for a failed quick login.
  Manager& manager = PumpedManager();
  // Set on every call, because GetAuthorizationCode may have put a new manager in place since the
  // last one.
  manager.onCredentialsRevoked = {state->appleAuthUpdater, [](const std::string& message) {
                                    Log("Received revoked callback " + message);
                                    SignOut();
                                  }};
  try {
    co_return co_await AttemptQuickLogin();
  } catch (const std::runtime_error&) {
    // Usual on a first sign-in, and nothing to tell the player.
  }
  co_return co_await LoginWithAppleId();
}

// A plug-in error and an empty answer both leave as a runtime_error, which GetCredential takes as
// its cue for the full login.
Task<sdk::AuthCredential> Helper::AttemptQuickLogin() {
  const std::string rawNonce = GenerateRandomString(kNonceLength);
  try {
    const auto apple = co_await PumpedManager().QuickLogin(GenerateSHA256NonceFromRawNonce(rawNonce));
    if (apple) co_return Accept(*apple, rawNonce);
  } catch (const Manager::Error& error) {
    Log(Format("Quick Login Failed  {0} {1}", EnumName(error.code), error.what()));
    throw std::runtime_error(EnumName(error.code));
  }
  Log("Quick Login appleIdCredential is null");
  throw std::runtime_error(EnumName(Manager::ErrorCode::InvalidResponse));
}

Task<std::optional<sdk::AuthCredential>> Helper::LoginWithAppleId() {
  const std::string rawNonce = GenerateRandomString(kNonceLength);
  try {
    const auto apple =
        co_await PumpedManager().LoginWithAppleId(kLoginOptions, GenerateSHA256NonceFromRawNonce(rawNonce));
    co_return Accept(apple, rawNonce);
  } catch (const Manager::Error& error) {
    Log(Format("Sign in with Apple failed {0} {1}", EnumName(error.code), error.what()));
    co_return std::nullopt;
  }
}

Task<std::optional<std::string>> Helper::GetAuthorizationCode() {
  // Has to precede PumpedManager, which hands out whichever manager the state holds.
  state->appleAuth = NewManager();
  // The raw nonce is dropped because no credential is built here. Accept is not called either, so
  // the stored user id and address stay as they were.
  const std::string nonce = GenerateSHA256NonceFromRawNonce(GenerateRandomString(kNonceLength));
  try {
    co_return (co_await PumpedManager().LoginWithAppleId(kLoginOptions, nonce)).authorizationCode;
  } catch (const Manager::Error& error) {
    engine::Log::Warning("Sign in with Apple failed {} {}", EnumName(error.code), error.what());
    co_return std::nullopt;
  }
}

Task<sdk::AppleCredentialState> Helper::CheckCredentialStatusForUserId(std::string appleUserId) {
  using enum sdk::AppleCredentialState;
  try {
    const sdk::AppleCredentialState answer = co_await PumpedManager().GetCredentialState(appleUserId);
    Log("GetCredentialState " + EnumName(answer));
    // Only a definite answer forgets the id; an error below leaves it stored.
    if (answer == Revoked || answer == NotFound) SignOut();
    co_return answer;
  } catch (const Manager::Error& error) {
    Log(Format("Error while trying to get credential state {0} {1}", EnumName(error.code), error.what()));
    throw std::runtime_error(EnumName(error.code));
  }
}

void Helper::SignOut() { Preferences::Delete(AppleUserIdKey); }

const std::string& Helper::Email() { return state->email; }

void Helper::Update() {
  // An answer may replace the manager that is delivering it.
  if (const std::shared_ptr<Manager> manager = state->appleAuth) manager->Update();
}

std::string Helper::GenerateRandomString(int length) {
  if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
  std::string text;
  while (std::ssize(text) < length) {
    for (const unsigned char byte : Crypto::RandomBytes(kRandomBatch)) {
      // Bytes beyond the charset are skipped, which gives each character the same chance: byte 10
      // adds 'A', byte 200 adds nothing. The length is tested again because a batch can hold more
      // usable bytes than are still needed.
      if (byte < charset.size() && std::ssize(text) < length) text += charset[byte];
    }
  }
  return text;
}

std::string Helper::GenerateSHA256NonceFromRawNonce(std::string_view rawNonce) {
  return Crypto::ToHex(Crypto::Sha256(rawNonce));
}

void Helper::Log(std::string_view message) { engine::Log::Info("[SignInWithAppleHelper] {}", message); }

}  // namespace kivra
