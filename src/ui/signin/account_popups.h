#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_input.h"
#include "sdk/auth/cloud_auth.h"
#include "ui/base_popup.h"

// The popups of e-mail accounts. They open at once, outside the queue. A field named "...Term" is a translation key, or
// the text itself.

namespace kivra {

class InfoPopup final : public BasePopup {
 public:
  static constexpr const char* kName = "Info";
  static Ref<InfoPopup> Show(std::string text);

  Ref<Text> infoText;

  void SetParams(const Params& params) override;
};

/// A form with a line for what is wrong with its input.
class AccountFormPopup : public BasePopup {
 public:
  Ref<Text> errorText;
  Ref<Button> backButton;

  /// Shows for three seconds.
  void SetError(std::string text);

  void OnEnable() override { errorText->SetText(""); }
  void OnFirstFrame() override;

 protected:
  /// Shows `term` as the error when `wrong`, and passes that on.
  bool Rejects(bool wrong, const std::string& term);
  /// An empty address is not yet a wrong one: the field takes the caret and the form waits without a word.
  bool RejectsAddress(TextInput& address, const std::string& term);
  /// The form can be neither sent nor left while its request is under way.
  void SetWaiting(Button& submit, bool waiting);
  /// Tells the player, and closes the form when they have read it.
  void FinishWith(const std::string& term);

 private:
  Tween errorDT;
};

class SignInByEmailPopup final : public AccountFormPopup {
 public:
  static constexpr const char* kName = "SignInByEmail";
  static Ref<SignInByEmailPopup> Show() {
    return BasePopup::Show<SignInByEmailPopup>(kName, PopupShowMethod::NO_QUEUE);
  }

  Ref<TextInput> emailField, passwordField;
  Ref<Button> signInButton, forgotPasswordButton, createAccountButton;
  std::string loginFailedTerm;
  std::string unverifiedEmailTerm;
  std::string emailInvalidTerm = "TXT_EMAIL_INVALID";
  std::string passwordEmptyTerm = "TXT_PASSWORD_EMPTY";
  /// When it has hidden without a sign-in.
  Callback<> onBack;

  void SignInClick();
  void CreateAccountClick();
  void ForgotPasswordClick();

  void OnEnable() override;
  void OnFirstFrame() override;

 private:
  void OnHide() override;
  void OnAuthenticateSuccess(const sdk::AuthUser& user);
  void OnAuthenticateFailed(sdk::AuthErrorCode code);
  void StopListening();

  bool hideByAuthSuccess = false;
};

class CreateAccountPopup final : public AccountFormPopup {
 public:
  static constexpr const char* kName = "CreateAccount";
  static Ref<CreateAccountPopup> Show() {
    return BasePopup::Show<CreateAccountPopup>(kName, PopupShowMethod::NO_QUEUE);
  }

  Ref<TextInput> emailField, passwordField, rePasswordField;
  Ref<Button> createButton;
  std::string createAccountTerm, invalidEmailTerm, emailExistTerm, passwordTooShortTerm, passwordNotMatchTerm;

  Task<> CreateClick();

  void OnEnable() override;
  void OnFirstFrame() override;
};

class ForgotPasswordPopup final : public AccountFormPopup {
 public:
  static constexpr const char* kName = "ForgotPasswordPopup";
  static Ref<ForgotPasswordPopup> Show() {
    return BasePopup::Show<ForgotPasswordPopup>(kName, PopupShowMethod::NO_QUEUE);
  }

  Ref<TextInput> emailField;
  Ref<Button> resetButton;
  std::string invalidEmailTerm, passwordResetTerm, emailNotRegisterTerm;

  Task<> ResetClick();

  void OnFirstFrame() override;
};

class ChangePasswordPopup final : public AccountFormPopup {
 public:
  static constexpr const char* kName = "ChangePassword";
  static Ref<ChangePasswordPopup> Show() {
    return BasePopup::Show<ChangePasswordPopup>(kName, PopupShowMethod::NO_QUEUE);
  }

  Ref<TextInput> oldPasswordField, newPasswordField, confirmPasswordField;
  Ref<Button> changeButton;
  std::string passwordNotCorrectTerm, passwordTooShortTerm, passwordNotMatchTerm;
  std::string changePasswordFailedTerm, changePasswordSuccessTerm;

  Task<> ChangeClick();

  void OnFirstFrame() override;
};

}  // namespace kivra
