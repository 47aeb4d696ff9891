/*
 * Signs players in, links further providers to their account and manages passwords, all through
 * the service behind Auth(). For a provider, ObtainCredential finds the matching function in a
 * table, keeps its result in the shared Credential, and the sign-in or link then uses it. Login
 * and LoginWithEmail report their outcome by events rather than to the caller, while the account
 * and password methods answer through their task. The Google and Apple paths also leave an email
 * in LinkingEmail.
 */
#include "playerdata/auth/authenticate.h"

#include <fmt/ranges.h>

#include "core/config/global_config.h"
#include "playerdata/auth/sign_in_with_apple_helper.h"

namespace kivra {
namespace {

using sdk::AuthError;
using sdk::AuthErrorCode;
using sdk::AuthUser;

struct CredentialCreator {
  AuthType type;
  Authenticate::CredentialTask (*create)();
};

// Anonymous has no row because SignInWith deals with it before any lookup. A type without a row
// ends in MethodNotAvailable.
constexpr CredentialCreator credentialCreators[] = {
    {AuthType::GameCenter, Authenticate::GetGameCenterCredential},
    {AuthType::Apple, Authenticate::GetAppleCredential},
    {AuthType::PlayGames, Authenticate::GetPlayGamesCredential},
    {AuthType::Google, Authenticate::GetGoogleCredential},
};

/// Asks the provider of `type`, and fails with `refusal` when it gives nothing.
Task<sdk::AuthCredential> ObtainCredential(AuthType type, AuthErrorCode refusal) {
  // Cleared first, so that a failed attempt does not leave the credential of an earlier one
  // behind.
  Authenticate::Credential->reset();
  for (const CredentialCreator& creator : credentialCreators) {
    if (creator.type != type) continue;
    const auto credential = co_await creator.create();
    *Authenticate::Credential = credential;
    // `refusal` is the caller's choice: signing in passes None, linking passes MethodNotAvailable.
    if (!credential) throw AuthError(refusal);
    co_return *credential;
  }
  Log::Error("Credential of {0} is not avaiable", EnumName(type));
  throw AuthError(AuthErrorCode::MethodNotAvailable);
}

// Turns the service's "no user" into an AuthError, so that the callers can chain their steps and
// leave failure to one catch. None, the default, still stands for a failure here, only one without
// a particular cause.
AuthUser Require(std::optional<AuthUser> user, AuthErrorCode otherwise = AuthErrorCode::None) {
  if (!user) throw AuthError(otherwise);
  return *std::move(user);
}

// An anonymous user needs no credential and skips the profile update, which copies from a
// provider.
Task<AuthUser> SignInWith(AuthType type) {
  if (type == AuthType::Anonymous) co_return Require(co_await Authenticate::Auth().SignInAnonymously());
  const sdk::AuthCredential credential = co_await ObtainCredential(type, AuthErrorCode::None);
  co_return co_await Authenticate::UpdateUserProfile(Require(co_await Authenticate::Auth().SignIn(credential)));
}

// The strings are taken by value because a coroutine's reference parameters may dangle once it has
// been suspended.
Task<AuthUser> SignInWithEmail(std::string email, std::string password) {
  const AuthUser user = Require(co_await Authenticate::Auth().SignIn({sdk::AuthProvider::kPassword, email, password}));
  // Known only from the user that the sign-in returns, so it cannot be checked earlier. Through
  // Announce it reaches listeners as authenticateFailed with UnverifiedEmail.
  if (!user.emailVerified) throw AuthError(AuthErrorCode::UnverifiedEmail);
  co_return co_await Authenticate::UpdateUserProfile(user);
}

// Awaits the sign-in and turns its result into one of two events, so a failed sign-in does not
// throw at whoever awaits Login. An AuthError keeps its code; any other standard exception is told
// as None.
Task<> Announce(Task<AuthUser> signIn) {
  try {
    const AuthUser user = co_await signIn;
    Authenticate::authenticateSuccess->Raise(user);
  } catch (const AuthError& error) {
    Authenticate::authenticateFailed->Raise(error.code);
  } catch (const std::exception&) {
    Authenticate::authenticateFailed->Raise(AuthErrorCode::None);
  }
}

// Play Games must be activated with the web client id before Authenticate is called, so both
// callers go through here.
Task<std::optional<sdk::SocialPlatform::LocalUser>> AuthenticateWithPlayGames() {
  auto& social = Use<sdk::SocialPlatform>();
  social.ActivatePlayGames(GlobalConfig::Require().googleWebClientId);
  return social.Authenticate();
}

}  // namespace

Task<> Authenticate::Login(AuthType type) { return Announce(SignInWith(type)); }

Task<> Authenticate::LoginWithEmail(std::string email, std::string password) {
  return Announce(SignInWithEmail(std::move(email), std::move(password)));
}

// Does not go through Announce: only a missing user raises authenticateFailed. A null credential,
// or an exception from the service, reaches whoever awaits the task, and no event is raised for
// it.
Task<> Authenticate::LoginWithCredential(std::optional<sdk::AuthCredential> credential) {
  if (!credential) throw std::invalid_argument("Credential is null");
  const std::optional<AuthUser> signedIn = co_await Auth().SignIn(*credential);
  if (!signedIn) co_return authenticateFailed->Raise(AuthErrorCode::None);
  const AuthUser user = co_await UpdateUserProfile(*signedIn);
  authenticateSuccess->Raise(user);
}

Task<> Authenticate::LinkAccount(AuthType type) {
  // A second call while one is under way ends without an event. This and the two checks below come
  // before the flag is set, so leaving through them cannot leave it on.
  if (*Linking) co_return;
  if (type == AuthType::Anonymous) throw std::invalid_argument("Can not link account with Anonymous type");
  if (!Auth().CurrentUser()) throw std::logic_error("Can not link account with non-auth user");

  *Linking = true;
  // Serves as the refusal for the steps below and as the code reported after an exception that is
  // no AuthError, which the last catch only logs.
  AuthErrorCode failure = AuthErrorCode::MethodNotAvailable;
  std::optional<AuthUser> linked;
  try {
    const sdk::AuthCredential credential = co_await ObtainCredential(type, failure);
    linked = co_await UpdateUserProfile(Require(co_await Auth().Link(credential), failure));
  } catch (const AuthError& error) {
    failure = error.code;
  } catch (const std::exception& error) {
    Log::Error("Exception: {}", error.what());
  }
  *Linking = false;
  // Raised after the flag is cleared, so that a listener may start another link at once.
  linked ? linkAccountSuccess->Raise(*linked) : linkAccountFailed->Raise(failure);
}

Task<> Authenticate::UnlinkAccount() {
  const std::optional<AuthUser> user = Auth().CurrentUser();
  if (!user || user->anonymous || !user->emailVerified) co_return;
  const std::vector<std::string> providers = co_await Auth().FetchProviders(user->email);
  Log::Info("{}", fmt::join(providers, ","));
}

// SendVerification names no user, so it has to follow the creation. SignInWithEmail turns the
// account away until its email is verified. Failures of either step reach the caller as
// exceptions.
Task<AuthUser> Authenticate::CreateUserWithEmailAndPassword(std::string email, std::string password) {
  const AuthUser user = co_await Auth().CreateUser(email, password);
  co_await Auth().SendVerification();
  co_return user;
}

// Only the password is asked for; the email comes from the current user. Without one it throws
// NoSignedInUser before the service is called.
Task<> Authenticate::ReauthenticateWithPassword(std::string password) {
  const AuthUser user = Require(Auth().CurrentUser(), AuthErrorCode::NoSignedInUser);
  co_await Auth().Reauthenticate({sdk::AuthProvider::kPassword, user.email, password});
}

// Failures come back in the result instead of being thrown. For an AuthError the text is the
// code's number in decimal, not a sentence to show.
Task<UpdatePasswordResult> Authenticate::UpdatePasswordAsync(std::string password) {
  try {
    co_await Auth().UpdatePassword(password);
    co_return {true, ""};
  } catch (const AuthError& error) {
    co_return {false, std::to_string(static_cast<int>(error.code))};
  } catch (const std::exception&) {
    co_return {false, "Unknown error"};
  }
}

Task<> Authenticate::SendPasswordResetEmail(std::string email) { return Auth().SendPasswordReset(std::move(email)); }

Task<bool> Authenticate::DeleteAccount() {
  co_await RealSeconds(1);
  throw std::runtime_error("DeleteAccount Not support this platform");
}

// Fills in a missing name from the first provider, and the photo with it. A user who already has a
// name keeps both, and nothing is sent. The changes are made to the copy that is returned, so the
// caller sees them without fetching the user again.
Task<AuthUser> Authenticate::UpdateUserProfile(AuthUser user) {
  if (user.displayName.empty() && !user.providers.empty()) {
    user.displayName = user.providers.front().displayName;
    user.photoUrl = user.providers.front().photoUrl;
    co_await Auth().UpdateProfile(user.displayName, user.photoUrl);
  }
  co_return user;
}

void Authenticate::Logout() {
  // The configuration is set by GetGoogleCredential, so without it there is no Google sign-in made
  // there to end.
  if (Use<sdk::GoogleSignIn>().configuration) GoogleAccountLogout();
  Auth().SignOut();
}

void Authenticate::AppleAccountLogout() { SignInWithAppleHelper::SignOut(); }

void Authenticate::GoogleAccountLogout() { Use<sdk::GoogleSignIn>().SignOut(); }

Authenticate::CredentialTask Authenticate::GetGoogleCredential() {
  auto& google = Use<sdk::GoogleSignIn>();
  // Set on first use and kept for later sign-ins; Logout also looks at whether it is there.
  if (!google.configuration) {
    google.configuration = {.webClientId = GlobalConfig::Require().googleWebClientId,
                            .requestIdToken = true,
                            .requestProfile = true,
                            .requestEmail = true,
                            .forceTokenRefresh = true};
  }
  google.debugLogging = GlobalConfig::DebugLog();
  try {
    const sdk::GoogleSignIn::User user = co_await google.SignIn();
    *LinkingEmail = user.email;
    co_return sdk::AuthCredential{sdk::AuthProvider::kGoogle, user.idToken};
  } catch (const sdk::GoogleSignIn::Error& error) {
    Log::Error("GetGoogleCredential - {0} - {1}", error.status, error.what());
    // An empty result makes ObtainCredential throw the caller's refusal. Exceptions of other kinds
    // pass through.
    co_return std::nullopt;
  }
}

// Takes two steps: the player must be authenticated before a server code can be requested, and
// that code becomes the credential.
Authenticate::CredentialTask Authenticate::GetPlayGamesCredential() {
  if (!co_await AuthenticateWithPlayGames()) co_return std::nullopt;
  const std::string code = co_await Use<sdk::SocialPlatform>().RequestServerSideAccess(/*forceRefresh=*/true);
  co_return sdk::AuthCredential{sdk::AuthProvider::kPlayGames, code};
}

Authenticate::CredentialTask Authenticate::GetGameCenterCredential() {
  auto& social = Use<sdk::SocialPlatform>();
  if (!co_await social.Authenticate()) co_return std::nullopt;
  co_return co_await social.GameCenterCredential();
}

// LinkingEmail is set after the await whether or not a credential came back, while the Google path
// sets it only after a successful sign-in.
Authenticate::CredentialTask Authenticate::GetAppleCredential() {
  const auto credential = co_await SignInWithAppleHelper::GetCredential();
  *LinkingEmail = SignInWithAppleHelper::Email();
  co_return credential;
}

// Only reads the Play Games user: Credential and the user of Auth() stay as they are. A failure is
// thrown, not returned as an empty value.
Task<sdk::SocialPlatform::LocalUser> Authenticate::LoadSocialUser() {
  const auto user = co_await AuthenticateWithPlayGames();
  if (!user) {
    Log::Info("GetUserSocialName failed");
    throw std::runtime_error("Failed to Authenticate In PlayGamesPlatform");
  }
  Log::Info("GetUserSocialName {} - {}", user->userName, user->id);
  co_return *user;
}

}  // namespace kivra
