/*
 * Drives the choice of a sign-in method and reacts to how it ends. A tap, or `Show` by itself,
 * leads to `Login`, which hides the methods and hands over to `Authenticate`; the answer comes
 * back through that class's shared signals, heard while this component is enabled. Success keeps
 * the methods hidden, while failure brings them back or moves on to an anonymous sign-in. E-mail
 * goes through its own popup, so `signingIn` stays false for it.
 */
#include "ui/signin/authenticate_node.h"

#include "core/extensions/string_ext.h"
#include "engine/storage/preferences.h"
#include "ui/signin/account_popups.h"
#include "ui/signin/sign_in_retry_popup.h"

namespace kivra {
namespace {

void SetShown(const Ref<Button>& button, bool shown) {
  if (button) button->node->SetActive(shown);
}

}  // namespace

void AuthenticateNode::OnFirstFrame() {
  for (const auto& button : {signInAppleButton, gameCenterButton}) SetShown(button, false);
  for (const auto& button : {playGamesButton, googleButton, signInByEmailButton}) SetShown(button, true);
  if (!anonymousOnDevice) SetShown(anonymousButton, false);

  const std::pair<Ref<Button>, AuthType> methods[] = {
      {gameCenterButton, AuthType::GameCenter}, {signInAppleButton, AuthType::Apple},
      {googleButton, AuthType::Google},         {playGamesButton, AuthType::PlayGames},
      {facebookButton, AuthType::Facebook},     {anonymousButton, AuthType::Anonymous},
  };
  for (const auto& [button, type] : methods) {
    if (button) button->onClick.Connect(this, [this, type] { Login(type); });
  }
  if (signInByEmailButton) signInByEmailButton->onClick.Connect(this, &AuthenticateNode::SignInByEmailClick);
}

void AuthenticateNode::OnEnable() {
  signInMethodsNode->SetActive(true);
  Authenticate::authenticateSuccess->Connect(this, &AuthenticateNode::OnAuthenticateSuccess);
  Authenticate::authenticateFailed->Connect(this, &AuthenticateNode::OnAuthenticateFailed);
}

void AuthenticateNode::OnDisable() {
  Authenticate::authenticateSuccess->Disconnect(this);
  Authenticate::authenticateFailed->Disconnect(this);
}

void AuthenticateNode::Show() {
  node->SetActive(true);
  // A missing key reads as 1, so a device that has not stored it counts as a first run; the 0
  // written below closes this branch from then on.
  if (anonymousOnDevice && autoLoginAnonymous && Preferences::GetInt(kFirstAuth, 1) == 1) {
    Login(AuthType::Anonymous);
    Preferences::SetInt(kFirstAuth, 0);
    Preferences::Save();
  } else if (autoLoginPlayGames) {
    Login(AuthType::PlayGames);
  }
}

void AuthenticateNode::Login(AuthType type) {
  authType = type;
  signingIn = true;
  doAuth.Raise();
  signInMethodsNode->SetActive(false);
  Authenticate::Login(type);
}

void AuthenticateNode::SignInByEmailClick() {
  signInMethodsNode->SetActive(false);
  SignInByEmailPopup::Show()->onBack = {this, &AuthenticateNode::OnBackFromSignInByEmail};
}

void AuthenticateNode::OnAuthenticateSuccess(const sdk::AuthUser&) {
  signingIn = false;
  signInMethodsNode->SetActive(false);
  authSuccess.Raise();
}

void AuthenticateNode::OnAuthenticateFailed(sdk::AuthErrorCode code) {
  const bool own = std::exchange(signingIn, false);
  // `Login` overwrites `authType`, so if the anonymous sign-in fails too, it falls through to the
  // lines below instead of looping. `authFailed` is not raised for the first refusal.
  if (autoLoginPlayGames && authType == AuthType::PlayGames) return Login(AuthType::Anonymous);
  signInMethodsNode->SetActive(true);
  authFailed.Raise();
  // Else the tap on a method would seem to have done nothing.
  if (own && code == sdk::AuthErrorCode::NetworkRequestFailed) {
    // The type is copied now, since `authType` may have changed by the time the player taps.
    SignInRetryPopup::Show(StringExt::ToLocalized(unreachableTerm), {this, [this, type = authType] { Login(type); }});
  }
}

}  // namespace kivra
