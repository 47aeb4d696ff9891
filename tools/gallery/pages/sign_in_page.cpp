/*
 * Takes a user through the account popups and shows who is signed in. Build puts the sign-in
 * chooser on a canvas of its own and ties its success event to the status text. Play creates an
 * account, resets its password through the mail, signs in with the new one and then changes it, so
 * each step depends on the one before.
 */
#include "gallery/gallery.h"
#include "ui/signin/account_popups.h"
#include "ui/signin/sign_in_scene.h"

namespace gallery {
namespace {

using namespace kivra;

std::string Describe(const std::optional<sdk::AuthUser>& user) {
  // Has to come first, as the lines below read the user. A guest is named as such whatever else is
  // known; others go by email, or by display name when the email is empty.
  if (!user) return "Nobody is signed in";
  if (user->anonymous) return "Signed in as a guest";
  return "Signed in as " + (user->email.empty() ? user->displayName : user->email);
}

void Build(Node& body) {
  Node& card = kit::AddPanel(body, "Account", {{0, 200}, {1000, 520}});
  kit::AddIcon(card, "Icon", kit::Art("glyph_user"), {{0, 70}, Vec2(220)}, kit::kQuiet);
  Text& status = kit::AddBody(card, Describe(std::nullopt), {{0, -140}, {900, 80}}, 46);

  AuthenticateNode& chooser = AddSignIn(Canvas::Create(Scene::Root(), "Chooser", {SortingLayer::Views, 1}));
  // Asks for the current user when the event fires, so the text shows the account just signed in.
  chooser.authSuccess.Connect(status, [&status] { status.SetText(Describe(Authenticate::Auth().CurrentUser())); });
  // Logs out first, then resets the text by hand, since the success event only reports signing in,
  // and brings the chooser back.
  const auto signOut = [&chooser, &status] {
    Authenticate::Logout();
    status.SetText(Describe(std::nullopt));
    chooser.Show();
  };
  AddActions(body, {{"Change password", [] { ChangePasswordPopup::Show(); }}, {"Sign out", signOut}});
  chooser.Show();
}

void Press(const Tour& tour, std::string_view button) {
  tour.TapButton(button);
  tour.StepSeconds(0.6);
}

void Fill(const Tour& tour, const char* popup, std::initializer_list<std::pair<const char*, const char*>> fields) {
  for (const auto& [field, text] : fields) {
    // The popup has to be visible already, as the result is dereferenced. The tap moves the focus,
    // so the text goes to this field.
    tour.Tap(Popups::FindVisible(popup)->node->FindDeep(field));
    tour.Type(text);
  }
}

void Play(const Tour& tour) {
  Press(tour, "ByEmail");
  // Submits before anything has been typed, so the picture shows how the popup answers empty
  // fields.
  Press(tour, "Submit");
  tour.Shoot("email");
  Press(tour, "Create");
  Fill(tour, CreateAccountPopup::kName,
       {{"Email", "marta@quendel.test"}, {"Password", "marbles"}, {"Again", "marbles"}});
  tour.Shoot("create");
  Press(tour, "Submit");
  tour.Shoot("created");
  for (const char* button : {"MailLink", "Ok", "Forgot"}) Press(tour, button);

  Fill(tour, ForgotPasswordPopup::kName, {{"Email", "marta@quendel.test"}});
  tour.Shoot("forgot");
  Press(tour, "Submit");
  // Looked up in the whole scene and not in a popup, so Fill does not serve here. What is typed
  // next has to match the password used to sign in and the old one given below.
  tour.Tap(Scene::Find("MailPassword"));
  tour.Type("skittles");
  tour.Shoot("reset");
  for (const char* button : {"MailLink", "Ok"}) Press(tour, button);

  Fill(tour, SignInByEmailPopup::kName, {{"Email", "marta@quendel.test"}, {"Password", "skittles"}});
  Press(tour, "Submit");
  // The name is the start of the email, which Describe prefers to the display name.
  tour.ExpectText("Signed in as marta");
  tour.Shoot("signed-in");

  Press(tour, "Change password");
  Fill(tour, ChangePasswordPopup::kName, {{"Old", "skittles"}, {"Password", "dominoes"}, {"Again", "dominoes"}});
  tour.Shoot("change");
  Press(tour, "Submit");
  tour.ExpectText("has been changed");
}

const Entry kPage({"sign-in", "Signing in", Build, Play});

}  // namespace
}  // namespace gallery
