/*
 * Builds the sign-in chooser and the popups around it in code. `AddSignIn` registers a builder
 * under each popup's name, then builds the chooser at once. The popup builders stack their content
 * through `Form`, whose `Row` calls decide both the order on screen and the panel's height, and
 * they fill in the references and translation keys that the popup classes work with. The progress
 * popup differs in that its table and panel go on growing as its lines are added.
 */
#include "ui/signin/sign_in_scene.h"

#include "engine/widgets/layout_groups.h"
#include "ui/kit/kit.h"
#include "ui/signin/account_popups.h"
#include "ui/signin/progress_choice_popup.h"
#include "ui/signin/sign_in_retry_popup.h"

namespace kivra {
namespace {

using namespace kit;

constexpr float kPanelWidth = 920;
constexpr float kRowWidth = 780;
constexpr float kGap = 22;
constexpr float kButtonHeight = 140;
/// Below the last row of a form.
constexpr float kFootMargin = 36;
constexpr float kProgressRowHeight = 96;
constexpr float kProgressRowGap = 12;
// The columns of the progress table: what, the guest's amount, the account's. The two last by their centres.
constexpr float kKindWidth = 372;
constexpr float kAmountWidth = 190;
// Measured from the row's centre: -390 + 372 + 95 = 77 here, and 77 + 190 + 8 = 275 for the
// account, whose column ends at 370, inside the row's edge at 390.
constexpr float kGuestX = -kRowWidth / 2 + kKindWidth + kAmountWidth / 2;
constexpr float kAccountX = kGuestX + kAmountWidth + 8;

/// A dialog that is filled row by row from the top, and grows to hold them.
class Form {
 public:
  Form(Node& root, std::string title) : panel(MakeDialog(root, std::move(title), {kPanelWidth, 0}).panel) {
    root.Find("Dimmer")->Get<Image>()->color.a = 0.9f;
  }

  // Positions count down from the panel's top to the centre of the row. With `filled` at 200, a
  // row of 140 is centred at -270, `filled` becomes 362 and the panel 398 high, which leaves the
  // gap and the foot margin, 58 in all, below the row.
  Place Row(float height) {
    const Place place{{0, -filled - height / 2}, {kRowWidth, height}, Anchor::kTop};
    filled += height + kGap;
    panel.SetSize({kPanelWidth, filled + kFootMargin});
    return place;
  }
  TextInput& Address() { return AddTextInput(panel, "Email", "TXT_EMAIL", Row(kSmallestTouchTarget)); }
  TextInput& Password(std::string name, std::string hint) {
    TextInput& field = AddTextInput(panel, std::move(name), std::move(hint), Row(kSmallestTouchTarget));
    field.masked = true;
    return field;
  }
  /// The error line and the button under the fields.
  Button& Submit(AccountFormPopup& popup, std::string label) {
    // `AccountFormPopup::OnEnable` writes to `errorText` without a check, so a form has to pass
    // through here before its popup is enabled.
    popup.errorText = AddBody(panel, "", Row(50), 34);
    popup.errorText->color = kGoldLight;
    popup.backButton = AddCloseButton(panel);
    return AddButton(panel, "Submit", {std::move(label)}, Row(140));
  }

  Node& panel;

 private:
  float filled = kDialogHeader + 10;
};

void BuildSignInByEmail(Node& root) {
  Form form(root, "TXT_SIGN_IN");
  auto& popup = root.Add<SignInByEmailPopup>();
  popup.emailField = form.Address();
  popup.passwordField = form.Password("Password", "TXT_PASSWORD");
  popup.signInButton = form.Submit(popup, "TXT_SIGN_IN");
  popup.createAccountButton = AddButton(form.panel, "Create", {"TXT_CREATE_ACCOUNT", Tone::Blue}, form.Row(120));
  popup.forgotPasswordButton = AddButton(form.panel, "Forgot", {"TXT_FORGOT_PASSWORD", Tone::Dark}, form.Row(120));
  // The terms for a wrong address and an empty password keep the defaults given in the class.
  popup.loginFailedTerm = "TXT_LOGIN_FAILED";
  popup.unverifiedEmailTerm = "TXT_EMAIL_UNVERIFIED";
}

void BuildCreateAccount(Node& root) {
  Form form(root, "TXT_CREATE_ACCOUNT");
  auto& popup = root.Add<CreateAccountPopup>();
  popup.emailField = form.Address();
  popup.passwordField = form.Password("Password", "TXT_PASSWORD");
  popup.rePasswordField = form.Password("Again", "TXT_PASSWORD_AGAIN");
  popup.createButton = form.Submit(popup, "TXT_CREATE");
  popup.createAccountTerm = "TXT_ACCOUNT_CREATED";
  popup.invalidEmailTerm = "TXT_EMAIL_INVALID";
  popup.emailExistTerm = "TXT_EMAIL_EXISTS";
  popup.passwordTooShortTerm = "TXT_PASSWORD_TOO_SHORT";
  popup.passwordNotMatchTerm = "TXT_PASSWORDS_DIFFER";
}

void BuildForgotPassword(Node& root) {
  Form form(root, "TXT_RESET_PASSWORD");
  auto& popup = root.Add<ForgotPasswordPopup>();
  AddQuiet(form.panel, "TXT_RESET_HINT", form.Row(100), 38);
  popup.emailField = form.Address();
  popup.resetButton = form.Submit(popup, "TXT_SEND_LINK");
  popup.invalidEmailTerm = "TXT_EMAIL_INVALID";
  popup.passwordResetTerm = "TXT_RESET_SENT";
  popup.emailNotRegisterTerm = "TXT_EMAIL_UNKNOWN";
}

void BuildChangePassword(Node& root) {
  Form form(root, "TXT_CHANGE_PASSWORD");
  auto& popup = root.Add<ChangePasswordPopup>();
  popup.oldPasswordField = form.Password("Old", "TXT_PASSWORD_OLD");
  popup.newPasswordField = form.Password("Password", "TXT_PASSWORD_NEW");
  popup.confirmPasswordField = form.Password("Again", "TXT_PASSWORD_AGAIN");
  popup.changeButton = form.Submit(popup, "TXT_CHANGE");
  popup.passwordNotCorrectTerm = "TXT_PASSWORD_WRONG";
  popup.passwordTooShortTerm = "TXT_PASSWORD_TOO_SHORT";
  popup.passwordNotMatchTerm = "TXT_PASSWORDS_DIFFER";
  popup.changePasswordFailedTerm = "TXT_PASSWORD_NOT_CHANGED";
  popup.changePasswordSuccessTerm = "TXT_PASSWORD_CHANGED";
}

void BuildInfo(Node& root) {
  Form form(root, "TXT_ACCOUNT");
  auto& popup = root.Add<InfoPopup>();
  popup.infoText = AddBody(form.panel, "", form.Row(210));
  // `InfoPopup` has no field for its button, so the click is connected here, unlike in
  // `SignInRetryPopup`, which connects its own.
  AddButton(form.panel, "Ok", {"TXT_UNDERSTOOD"}, form.Row(140)).onClick.Connect(&popup, &InfoPopup::Hide);
}

void BuildSignInRetry(Node& root) {
  Form form(root, "TXT_NO_CONNECTION");
  auto& popup = root.Add<SignInRetryPopup>();
  popup.infoText = AddBody(form.panel, "", form.Row(170));
  popup.retryButton =
      AddButton(form.panel, "Retry", {"TXT_TRY_AGAIN", Tone::Mint, "", Art("glyph_refresh")}, form.Row(140));
  popup.backButton = AddCloseButton(form.panel);
}

// Rows have to come in order from index 0, once each: the table's height follows from the index,
// but the panel grows by one step at every call. With a step of 108 the first centres are at -48,
// -156 and -264.
void AddProgressRow(Node& table, const ProgressLine& line, int index) {
  const float step = kProgressRowHeight + kProgressRowGap;
  Node& row = AddWell(table, "Row",
                      {{0, -index * step - kProgressRowHeight / 2}, {kRowWidth, kProgressRowHeight}, Anchor::kTop});
  AddIcon(row, "Icon", line.icon, {{-kRowWidth / 2 + 56, 0}, Vec2(64)});
  // The label's box runs from -284 to -24, between the icon, which ends at -302, and the end of
  // the first column at -18.
  AlignLeft(AddBody(row, line.label, {{-kRowWidth / 2 + 100 + (kKindWidth - 100) / 2, 0}, {kKindWidth - 112, 80}}, 36));
  AddNumber(row, line.guest, {{kGuestX, 0}, {kAmountWidth - 16, 70}}, 44);
  AddNumber(row, line.account, {{kAccountX, 0}, {kAmountWidth - 16, 70}}, 44);

  // The table grows down by one row, and the panel with it.
  const float top = table.Position().y + table.Size().y / 2;
  // The top edge is read before the resize and then held: when the height goes from 108 to 216,
  // the table's centre drops by 54.
  const float height = (index + 1) * step;
  table.SetSize({kRowWidth, height}).SetY(top - height / 2);
  Node& panel = *table.Parent();
  panel.SetSize({kPanelWidth, panel.Size().y + step});
}

void BuildProgressChoice(Node& root) {
  Form form(root, "TXT_PROGRESS_CHOICE");
  auto& popup = root.Add<ProgressChoicePopup>();
  AddBody(form.panel, "TXT_PROGRESS_CHOICE_HINT", form.Row(150), 38);
  // Both heads take this same row, and each label is shifted inside it to the centre of its
  // column, in line with the amounts below.
  const Place heads = form.Row(50);
  for (const auto& [name, term, x] :
       {std::tuple{"Guest", "TXT_AS_GUEST_SHORT", kGuestX}, std::tuple{"Account", "TXT_THE_ACCOUNT", kAccountX}}) {
    Node& head = AddNode(form.panel, name, heads);
    AddQuiet(head, term, {{x, 0}, {kAmountWidth, 50}}, 30);
  }
  // A row of no height marks where the table starts; it still costs one gap.
  popup.table = AddNode(form.panel, "Table", form.Row(0));
  popup.addRow = AddProgressRow;
  // At the foot of the panel, which grows with the table above them.
  form.Row(2 * kButtonHeight + kGap);
  // Counts from the bottom, 0 being the lowest: the centres are 128 and 290 above the panel's
  // edge. The upper button's top is then at 360, which is the reserved 302 plus the 58 that `Row`
  // leaves below.
  const auto foot = [](int fromBottom) {
    return Place{{0, kGap + kFootMargin + kButtonHeight / 2 + fromBottom * (kButtonHeight + kGap)},
                 {kRowWidth, kButtonHeight},
                 Anchor::kBottom};
  };
  popup.accountButton = AddButton(form.panel, "UseAccount", {"TXT_USE_ACCOUNT"}, foot(1));
  popup.guestButton = AddButton(form.panel, "StayGuest", {"TXT_STAY_GUEST", Tone::Blue}, foot(0));
}

void BuildChooser(Node& root) {
  // The root starts inactive, and the methods sit in a child of their own: they can be hidden
  // during a sign-in while the chooser stays enabled and hears the answer.
  auto& chooser = root.Stretch().SetActive(false).Add<AuthenticateNode>();
  Node& methods = root.AddChild("Methods").Stretch();
  AddDimmer(methods);
  Node& panel = AddPanel(methods, "Panel", {{}, {kPanelWidth, 1060}});
  AddTitle(panel, "TXT_SIGN_IN", {{0, -98}, {kRowWidth, 100}, Anchor::kTop}, 76);
  AddQuiet(panel, "TXT_SIGN_IN_HINT", {{0, -215}, {kRowWidth, 100}, Anchor::kTop}, 38);

  Node& column = AddNode(panel, "Buttons", {{0, -115}, {kRowWidth, 700}});
  column.Add<ColumnLayout>(kGap);
  // Positions are left to the column layout. The four buttons that `OnFirstFrame` shows or leaves
  // alone need 4 * 146 + 3 * 22 = 650 of the column's 700.
  const auto add = [&](std::string name, std::string label, Tone tone, std::string_view glyph) -> Button& {
    return AddButton(column, std::move(name), {std::move(label), tone, "", Art(glyph)}, {{}, {kRowWidth, 146}});
  };
  chooser.gameCenterButton = add("GameCenter", "TXT_WITH_GAME_CENTER", Tone::Blue, "glyph_play");
  chooser.signInAppleButton = add("Apple", "TXT_WITH_APPLE", Tone::Blue, "glyph_shield");
  chooser.playGamesButton = add("PlayGames", "TXT_WITH_PLAY_GAMES", Tone::Mint, "glyph_play");
  chooser.googleButton = add("Google", "TXT_WITH_GOOGLE", Tone::Blue, "glyph_shield");
  chooser.signInByEmailButton = add("ByEmail", "TXT_WITH_EMAIL", Tone::Violet, "glyph_mail");
  chooser.anonymousButton = add("Guest", "TXT_AS_GUEST", Tone::Dark, "glyph_user");
  chooser.signInMethodsNode = methods;
  // Keeps the guest button from being hidden; the automatic guest sign-in also needs
  // `autoLoginAnonymous`, which stays off here.
  chooser.anonymousOnDevice = true;
  chooser.unreachableTerm = "TXT_SIGN_IN_UNREACHABLE";
  chooser.authSuccess.Connect(root, [&root] { root.SetActive(false); });
}

}  // namespace

AuthenticateNode& AddSignIn(Node& parent) {
  Popups::Register(SignInByEmailPopup::kName, BuildSignInByEmail);
  Popups::Register(CreateAccountPopup::kName, BuildCreateAccount);
  Popups::Register(ForgotPasswordPopup::kName, BuildForgotPassword);
  Popups::Register(ChangePasswordPopup::kName, BuildChangePassword);
  Popups::Register(InfoPopup::kName, BuildInfo);
  Popups::Register(SignInRetryPopup::kName, BuildSignInRetry);
  Popups::Register(ProgressChoicePopup::kName, BuildProgressChoice);
  return *parent.Build("SignIn", BuildChooser).Get<AuthenticateNode>();
}

}  // namespace kivra
