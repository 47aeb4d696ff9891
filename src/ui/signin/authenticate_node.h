#pragma once

#include <string>

#include "engine/widgets/button.h"
#include "playerdata/auth/authenticate.h"

namespace kivra {

/// An invitation from another player.
struct RemoteInviteData {
  RemoteInviteData() = default;
  explicit RemoteInviteData(std::string invitedId) : InvitedId(std::move(invitedId)) {}

  std::string Id;
  /// The inviting player.
  std::string InvitedId;
};

/// Lets the player choose how to sign in, or chooses for them. A button that is not set is skipped.
class AuthenticateNode final : public Component {
 public:
  static constexpr const char* kFirstAuth = "zelt-first-auth";

  bool autoLoginGameCenter = false;
  Ref<Button> gameCenterButton;
  Ref<Button> signInAppleButton;
  /// A refusal then becomes an anonymous sign-in.
  bool autoLoginPlayGames = false;
  Ref<Button> playGamesButton;
  Ref<Button> googleButton;
  Ref<Button> facebookButton;
  Ref<Button> signInByEmailButton;
  Ref<Button> anonymousButton;
  bool anonymousOnDevice = false;
  /// On the first run only.
  bool autoLoginAnonymous = false;
  Ref<Node> signInMethodsNode;
  /// Said, with an offer to try again, when the accounts service cannot be reached.
  std::string unreachableTerm;

  Signal<> doAuth;
  Signal<> authFailed;
  Signal<> authSuccess;

  void Show();
  void Login(AuthType type);
  void DisableAutoAnonymousLogin() { autoLoginAnonymous = false; }
  void SignInByEmailClick();

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAuthenticateSuccess(const sdk::AuthUser& user);
  void OnAuthenticateFailed(sdk::AuthErrorCode code);
  void OnBackFromSignInByEmail() { signInMethodsNode->SetActive(true); }

  AuthType authType = AuthType::Anonymous;
  /// A sign-in that the chooser started has yet to answer.
  bool signingIn = false;
};

}  // namespace kivra
