/*
 * Drives the email account forms, whose click handlers check the fields, send a request and report
 * the outcome. A failed check stops the handler before anything is sent, and its text stays on the
 * form for three seconds; outcomes of requests that need words appear in an InfoPopup. Signing in
 * hears back through two Authenticate events, which it connects for each attempt and drops on the
 * answer. The other forms are coroutines that await their request and keep their buttons locked
 * through SetWaiting meanwhile.
 */
#include "ui/signin/account_popups.h"

#include "core/extensions/string_ext.h"
#include "engine/text/utf8.h"
#include "playerdata/auth/authenticate.h"

namespace kivra {
namespace {

using StringExt::ToLocalized;

constexpr float kErrorSeconds = 3;
constexpr std::size_t kShortestPassword = 6;

bool IsNoAddress(const TextInput& field) { return !StringExt::ValidateEmail(field.Value()); }

// Counts characters, not bytes: five two-byte letters are ten bytes and still too short.
bool IsTooShort(const TextInput& field) { return Utf8::Length(field.Value()) < kShortestPassword; }

/// The forms have words of their own for a failure, so they only ask whether there was one.
template <class T>
Task<bool> Succeeds(Task<T> request) {
  // The request's own result is dropped. Only exceptions derived from std::exception count as a
  // failure here; others pass on to the awaiting handler.
  try {
    co_await request;
    co_return true;
  } catch (const std::exception&) {
    co_return false;
  }
}

}  // namespace

Ref<InfoPopup> InfoPopup::Show(std::string text) {
  return ShowWithParamsAndMethod<InfoPopup>(kName, PopupShowMethod::NO_QUEUE, {std::move(text)});
}

void InfoPopup::SetParams(const Params& params) {
  BasePopup::SetParams(params);
  infoText->SetText(ParamAt<std::string>(params, 0));
}

void AccountFormPopup::OnFirstFrame() {
  if (backButton) backButton->onClick.Connect(this, &AccountFormPopup::Hide);
}

void AccountFormPopup::SetError(std::string text) {
  // Without this, the timer of an earlier error would clear the new one too soon: a second error
  // two seconds after the first would vanish after one second.
  errorDT.Kill();
  errorText->SetText(std::move(text));
  errorDT = Tween::DelayedCall(this, kErrorSeconds, [this] { errorText->SetText(""); });
}

// Hands `wrong` back unchanged, so a handler can show the error and return in a single condition.
bool AccountFormPopup::Rejects(bool wrong, const std::string& term) {
  if (wrong) SetError(ToLocalized(term));
  return wrong;
}

// An empty address is rejected without an error text; the field just gets the focus. Only a filled
// one is checked for its form.
bool AccountFormPopup::RejectsAddress(TextInput& address, const std::string& term) {
  if (!address.Value().empty()) return Rejects(IsNoAddress(address), term);
  address.Focus();
  return true;
}

void AccountFormPopup::SetWaiting(Button& submit, bool waiting) {
  // Back is locked together with the submit button, so neither can be pressed while the request
  // runs.
  submit.interactable = backButton->interactable = !waiting;
}

// The form stays behind the message and hides only when that message is closed.
void AccountFormPopup::FinishWith(const std::string& term) {
  InfoPopup::Show(ToLocalized(term))->SetOnHide({this, &AccountFormPopup::Hide});
}

// Signing in

void SignInByEmailPopup::OnEnable() {
  AccountFormPopup::OnEnable();
  // Runs each time the popup is enabled, so a password typed earlier is not still there when the
  // form comes back.
  for (const auto& field : {emailField, passwordField}) field->SetValue("");
}

void SignInByEmailPopup::OnFirstFrame() {
  AccountFormPopup::OnFirstFrame();
  signInButton->onClick.Connect(this, &SignInByEmailPopup::SignInClick);
  createAccountButton->onClick.Connect(this, &SignInByEmailPopup::CreateAccountClick);
  forgotPasswordButton->onClick.Connect(this, &SignInByEmailPopup::ForgotPasswordClick);
}

void SignInByEmailPopup::SignInClick() {
  if (RejectsAddress(*emailField, emailInvalidTerm)) return;
  if (Rejects(passwordField->Value().empty(), passwordEmptyTerm)) return;
  // Connected only after the checks have passed, so a rejected click leaves no listener behind,
  // and before the login starts, so that even an immediate answer is heard.
  Authenticate::authenticateSuccess->Connect(this, &SignInByEmailPopup::OnAuthenticateSuccess);
  Authenticate::authenticateFailed->Connect(this, &SignInByEmailPopup::OnAuthenticateFailed);
  Authenticate::LoginWithEmail(emailField->Value(), passwordField->Value());
}

void SignInByEmailPopup::CreateAccountClick() { CreateAccountPopup::Show(); }

void SignInByEmailPopup::ForgotPasswordClick() { ForgotPasswordPopup::Show(); }

void SignInByEmailPopup::OnAuthenticateSuccess(const sdk::AuthUser&) {
  StopListening();
  // Must be set before Hide, because OnHide reads it to tell a successful sign-in from a user who
  // goes back.
  hideByAuthSuccess = true;
  Hide();
}

void SignInByEmailPopup::OnAuthenticateFailed(sdk::AuthErrorCode code) {
  StopListening();
  // An unverified address gets its own text; every other code shares the general one.
  InfoPopup::Show(ToLocalized(code == sdk::AuthErrorCode::UnverifiedEmail ? unverifiedEmailTerm : loginFailedTerm));
}

// Drops both events whichever of them fired, since one attempt ends with either success or
// failure.
void SignInByEmailPopup::StopListening() {
  Authenticate::authenticateSuccess->Disconnect(this);
  Authenticate::authenticateFailed->Disconnect(this);
}

void SignInByEmailPopup::OnHide() {
  BasePopup::OnHide();
  // Closing the form in any way other than a successful sign-in counts as going back.
  if (!hideByAuthSuccess) onBack();
}

// Creating an account

void CreateAccountPopup::OnEnable() {
  AccountFormPopup::OnEnable();
  for (const auto& field : {emailField, passwordField, rePasswordField}) field->SetValue("");
}

void CreateAccountPopup::OnFirstFrame() {
  AccountFormPopup::OnFirstFrame();
  createButton->onClick.Connect(this, &CreateAccountPopup::CreateClick);
}

Task<> CreateAccountPopup::CreateClick() {
  // The checks go from the address to the repeated password, and the first that fails ends the
  // click, so only one error shows at a time.
  if (RejectsAddress(*emailField, invalidEmailTerm)) co_return;
  if (Rejects(IsTooShort(*passwordField), passwordTooShortTerm)) co_return;
  if (Rejects(rePasswordField->Value() != passwordField->Value(), passwordNotMatchTerm)) co_return;

  SetWaiting(*createButton, true);
  if (co_await Succeeds(Authenticate::CreateUserWithEmailAndPassword(emailField->Value(), passwordField->Value()))) {
    co_return FinishWith(createAccountTerm);
  }
  InfoPopup::Show(ToLocalized(emailExistTerm));
  SetWaiting(*createButton, false);
}

// A forgotten password

void ForgotPasswordPopup::OnFirstFrame() {
  AccountFormPopup::OnFirstFrame();
  resetButton->onClick.Connect(this, &ForgotPasswordPopup::ResetClick);
}

Task<> ForgotPasswordPopup::ResetClick() {
  if (RejectsAddress(*emailField, invalidEmailTerm)) co_return;

  SetWaiting(*resetButton, true);
  if (co_await Succeeds(Authenticate::SendPasswordResetEmail(emailField->Value())))
    co_return FinishWith(passwordResetTerm);
  SetWaiting(*resetButton, false);
  InfoPopup::Show(ToLocalized(emailNotRegisterTerm));
}

// Changing the password

void ChangePasswordPopup::OnFirstFrame() {
  AccountFormPopup::OnFirstFrame();
  changeButton->onClick.Connect(this, &ChangePasswordPopup::ChangeClick);
}

Task<> ChangePasswordPopup::ChangeClick() {
  // Either password being too short is enough to stop here, before the old one is sent for
  // checking.
  if (Rejects(IsTooShort(*oldPasswordField) || IsTooShort(*newPasswordField), passwordTooShortTerm)) co_return;
  if (Rejects(confirmPasswordField->Value() != newPasswordField->Value(), passwordNotMatchTerm)) co_return;

  // The fields can still be edited while the old password is checked.
  const std::string newPassword = newPasswordField->Value();
  SetWaiting(*changeButton, true);
  // The old password has to be confirmed first; if that fails, the update is never requested.
  if (!co_await Succeeds(Authenticate::ReauthenticateWithPassword(oldPasswordField->Value()))) {
    InfoPopup::Show(ToLocalized(passwordNotCorrectTerm));
  } else if (const UpdatePasswordResult result = co_await Authenticate::UpdatePasswordAsync(newPassword);
             result.success) {
    Hide();
    InfoPopup::Show(ToLocalized(changePasswordSuccessTerm));
  } else {
    // A failed update is reported in the result, and its error follows the text in brackets.
    InfoPopup::Show(Format("{} [{}]", ToLocalized(changePasswordFailedTerm), result.error));
  }
  // All three outcomes arrive here, so the buttons work again after a success too, when the form
  // has already been told to hide.
  SetWaiting(*changeButton, false);
}

}  // namespace kivra
