/*
 * Runs the game with local services for accounts, documents and analytics, and signs in as a
 * guest, by mail address and through providers. Tests that need the chooser log out, abandon the
 * app and restart without waiting for the boot, then press buttons until the boot can finish.
 * Failed logins and failed links report into one shared list, in the order they happen. The last
 * tests lock the accounts' file from a second connection, so that requests fail as if the service
 * could not be reached.
 */
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "local/analytics/local_tracking.h"
#include "local/auth/local_auth.h"
#include "local/auth/local_sign_in_providers.h"
#include "local/cloud/local_document_store.h"
#include "local/server/database.h"
#include "playerdata/auth/sign_in_with_apple_helper.h"
#include "playerdata/user_data.h"
#include "support/game_test.h"
#include "ui/signin/account_popups.h"
#include "ui/signin/authenticate_node.h"
#include "ui/signin/sign_in_retry_popup.h"

namespace kivra {
namespace {

using sdk::AuthErrorCode;

constexpr const char* kAddress = "ann@quendel.test";
// Six characters but seven bytes in UTF-8, which just meets the minimum length.
constexpr const char* kPassword = "pässwd";

class SignIn : public GameTest {
 protected:
  // The profile is set in the constructor because GoogleTest runs that before SetUp.
  SignIn() { game.profile = "Online"; }

  // Both signals feed one list, so a test can compare the codes of mixed logins and links in
  // order. AuthErrorCode::None can be among them: a failed login may report it.
  void OnInstalled() override {
    Authenticate::authenticateFailed->Connect(*app, [this](AuthErrorCode code) { failures.push_back(code); });
    Authenticate::linkAccountFailed->Connect(*app, [this](AuthErrorCode code) { failures.push_back(code); });
  }

  // The boot cannot end while the chooser waits for a click, so Restart must not wait for it. The
  // flag goes back up afterwards for later restarts in the same test.
  void RestartAtChooser() {
    waitForBoot = false;
    Restart();
    Seconds(5);
    ASSERT_FALSE(app::HasBooted());
    waitForBoot = true;
  }
  // The pause gives popups time to open or close before the next step looks for them.
  void Press(std::string_view button) {
    driver.TapButton(button);
    Seconds(0.6);
  }
  // Looks for the field inside the named popup, because both mail forms have an "Email" and a
  // "Password". The old text is cleared first, so that a field can be filled twice.
  void Fill(const char* popup, const char* field, const char* text) {
    const Ref<Node> input = Popups::FindVisible(popup)->node->FindDeep(field);
    input->Get<TextInput>()->SetValue("");
    driver.Tap(input);
    driver.Type(text);
  }
  // A task that ended in an error is done too. Its error is not thrown here, since Result is not
  // called.
  void Finish(const Task<>& task) {
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
  }

  std::filesystem::path AccountsFile() const { return options.dataFolder / "cloud" / "cloud_accounts.db"; }
  /// Another process's write to the accounts' file, which holds it until the end of the scope.
  struct BusyAccounts {
    // The transaction is never committed, so it changes nothing in the file, and the lock goes
    // when the connection is destroyed.
    explicit BusyAccounts(const std::filesystem::path& file) : other(file, "") { other.Execute("BEGIN EXCLUSIVE"); }
    local::Database other;
  };

  static local::SignInProviders& Providers() { return Service<local::SignInProviders>(); }
  // Throws when nobody is signed in, so tests that expect that ask CurrentUser directly.
  static sdk::AuthUser User() { return Authenticate::Auth().CurrentUser().value(); }

  std::vector<AuthErrorCode> failures;
};

TEST_F(SignIn, TheFirstStartNeedsNoClickAndReachesOnlyItsOwnDocument) {
  const std::string userId = UserData::UserId();
  EXPECT_EQ(User().userId, userId);
  EXPECT_FALSE(UserData::Linked());
  EXPECT_EQ(Use<local::LocalAnalytics>().events.Last("boot_step")["step"], Json(6));

  // The same id after a kill shows that the guest's session was already stored and no second guest
  // was made.
  KillAndRestart();
  EXPECT_EQ(UserData::UserId(), userId);
  auto& documents = Use<sdk::DocumentStore>();
  EXPECT_TRUE(documents.Get({"Users", userId}).Result());
  EXPECT_THROW(documents.Get({"Users", "somebody-else"}).Result(), sdk::CloudError);
  // Once signed out, even the document that was readable a moment ago is refused.
  Authenticate::Logout();
  EXPECT_THROW(documents.Set({"Users", userId}, Json::Map{}).Result(), sdk::CloudError);
  app->Abandon();
}

TEST_F(SignIn, AnAccountIsRefusedUntilItsAddressIsVerified) {
  Seconds(1);
  Authenticate::Logout();
  app->Abandon();
  RestartAtChooser();
  Press("ByEmail");
  Press("Create");
  Fill(CreateAccountPopup::kName, "Email", kAddress);
  // Five characters but six bytes in UTF-8: a check that counted bytes would let it pass.
  Fill(CreateAccountPopup::kName, "Password", "päss5");
  Press("Submit");
  EXPECT_TRUE(driver.FindText("at least 6 characters"));
  for (const char* field : {"Password", "Again"}) Fill(CreateAccountPopup::kName, field, kPassword);
  Press("Submit");
  Press("Ok");

  Fill(SignInByEmailPopup::kName, "Email", kAddress);
  Fill(SignInByEmailPopup::kName, "Password", kPassword);
  const Ref<Button> submit = driver.FindButton("Submit");
  // Both clicks come before any time passes, so the second finds the first one's request still
  // under way. The two visible popups below are the form and a single message.
  submit->Click();
  submit->Click();
  Seconds(0.6);
  EXPECT_TRUE(driver.FindText("Verify your address first"));
  EXPECT_EQ(Popups::Visible().size(), 2) << "Two clicks, one message";
  Press("Ok");

  // Following the link verifies the address. The form still holds what was typed, so submitting it
  // again is enough.
  Press("MailLink");
  Press("Submit");
  FinishBoot();
  EXPECT_TRUE(UserData::Linked());
  Restart();
  EXPECT_EQ(User().email, kAddress);

  // The password may be neither in the log nor, as plain bytes, in any file under the data folder.
  EXPECT_EQ(CountLogged(kPassword), 0);
  for (const auto& file : std::filesystem::recursive_directory_iterator(options.dataFolder)) {
    if (file.is_regular_file()) EXPECT_EQ(Files::Read(file.path()).find(kPassword), std::string::npos) << file.path();
  }
}

TEST_F(SignIn, AnEmptyFormWaitsForItsAddressBeforeItComplains) {
  Seconds(1);
  Authenticate::Logout();
  app->Abandon();
  RestartAtChooser();
  Press("ByEmail");
  const Ref<TextInput> address =
      Popups::FindVisible(SignInByEmailPopup::kName)->node->FindDeep("Email")->Get<TextInput>();
  // With nothing typed yet, submitting moves the focus to the address and shows no complaint. The
  // typing below relies on that focus, as it taps no field.
  Press("Submit");
  EXPECT_FALSE(driver.FindText("not an e-mail address"));
  EXPECT_TRUE(address->IsFocused());

  driver.Type("ann");
  Press("Submit");
  EXPECT_TRUE(driver.FindText("not an e-mail address"));
}

TEST_F(SignIn, AnUnverifiedAccountIsSignedOutAtTheNextStart) {
  Seconds(1);
  Authenticate::CreateUserWithEmailAndPassword(kAddress, kPassword);
  Frames(3);
  // The account exists by now, but its address was never verified, so the restart drops the
  // session and keeps the account. That is why the wrong password below is answered with
  // WrongPassword.
  app->Abandon();
  RestartAtChooser();
  EXPECT_FALSE(Authenticate::Auth().CurrentUser());

  Finish(Authenticate::LoginWithEmail(kAddress, "a wrong one"));
  EXPECT_EQ(failures, std::vector{AuthErrorCode::WrongPassword});

  // With Play Games as the automatic choice, its refusal ends in a guest.
  Providers().accept = false;
  Scene::FindComponent<AuthenticateNode>()->autoLoginPlayGames = true;
  Press("PlayGames");
  FinishBoot();
  EXPECT_TRUE(User().anonymous);
}

TEST_F(SignIn, EachProviderLinksOnceAndThenSignsTheSameAccountIn) {
  const std::string userId = User().userId;
  // Apple is off unless a test turns it on; the test of missing methods relies on that.
  Providers().appleSupported = true;
  for (const AuthType type : {AuthType::GameCenter, AuthType::Google, AuthType::PlayGames, AuthType::Apple}) {
    SCOPED_TRACE(EnumName(type));
    // Of the five calls three fail: the refused link with MethodNotAvailable, the refused login
    // with None, and the second accepted link with CredentialAlreadyInUse, as the first has taken
    // the credential.
    Providers().accept = false;
    Finish(Authenticate::LinkAccount(type));
    Finish(Authenticate::Login(type));
    Providers().accept = true;
    Finish(Authenticate::LinkAccount(type));
    Finish(Authenticate::LinkAccount(type));
    Finish(Authenticate::Login(type));

    // The exchange empties the list, so each provider is judged by its own three codes.
    EXPECT_EQ(std::exchange(failures, {}), (std::vector{AuthErrorCode::MethodNotAvailable, AuthErrorCode::None,
                                                        AuthErrorCode::CredentialAlreadyInUse}));
    // Linking adds a provider to the guest's account, and the login after it must lead back to
    // that account, not to a new one.
    EXPECT_EQ(User().userId, userId);
    EXPECT_EQ(User().displayName, Providers().name);
  }
  EXPECT_TRUE(TakeError("GetGoogleCredential - "));

  EXPECT_TRUE(Preferences::Has(SignInWithAppleHelper::AppleUserIdKey));
  // The stored Apple id must go within a frame once the provider revokes it.
  Providers().revokeApple = true;
  Frames();
  EXPECT_FALSE(Preferences::Has(SignInWithAppleHelper::AppleUserIdKey));
}

TEST_F(SignIn, MethodsThatThisPlatformLacksFailCleanly) {
  Finish(Authenticate::Login(AuthType::Facebook));
  Finish(Authenticate::Login(AuthType::Apple));
  EXPECT_EQ(failures, (std::vector{AuthErrorCode::MethodNotAvailable, AuthErrorCode::None}));
  EXPECT_TRUE(TakeError("Credential of Facebook is not avaiable"));
  // A guest is not something to link to, so this throws through the task instead of raising a
  // signal. The flag checked below must be down again after such a failure.
  EXPECT_THROW(Authenticate::LinkAccount(AuthType::Anonymous).Result(), std::invalid_argument);
  EXPECT_FALSE(*Authenticate::Linking);
}

/// A request of the accounts service, as the game makes it.
struct AccountsRequest {
  const char* name;
  /// It needs nobody signed in.
  bool signedOut;
  // Starts a new task at each call, because every request is run twice, first against the locked
  // file and then against the free one.
  Task<> (*make)();
};

// The order matters: each request leaves somebody signed in, and those marked false use that user.
// The refresh, for example, works on the account made just before it.
const AccountsRequest kAccountsRequests[] = {
    {"AGuestSignsIn", true, [] { return Authenticate::Login(AuthType::Anonymous); }},
    {"AProviderSignsIn", false, [] { return Authenticate::Login(AuthType::Google); }},
    {"AProviderIsLinked", false, [] { return Authenticate::LinkAccount(AuthType::PlayGames); }},
    {"AnAccountIsMade", true,
     []() -> Task<> { co_await Authenticate::CreateUserWithEmailAndPassword(kAddress, kPassword); }},
    {"TheSessionIsRefreshed", false, []() -> Task<> { co_await Authenticate::Auth().IdentityToken(true); }},
};

TEST_F(SignIn, ABusyAccountsFileFailsEachRequestAtOnceAsAnUnreachableServiceAndChangesNothing) {
  using Clock = std::chrono::steady_clock;
  const auto who = [] {
    const std::optional<sdk::AuthUser> user = Authenticate::Auth().CurrentUser();
    return user ? user->userId : "nobody";
  };
  // Run to its end, it answers the code that it failed with, or none.
  const auto answer = [&](const AccountsRequest& request) {
    // Some requests throw their error through the task and others only raise a signal, so both
    // ways are read. Taking the signalled codes out leaves the list empty for the next request.
    const Task<> task = request.make();
    EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
    try {
      task.Result();
    } catch (const sdk::AuthError& error) {
      return error.code;
    }
    return failures.empty() ? AuthErrorCode::None : std::exchange(failures, {}).front();
  };
  Seconds(1);
  for (const AccountsRequest& request : kAccountsRequests) {
    SCOPED_TRACE(request.name);
    // Logging out comes before the file is locked, so that only the request itself meets the lock.
    if (request.signedOut) Authenticate::Logout();
    const std::string before = who();
    {
      const BusyAccounts busy(AccountsFile());
      const Clock::time_point begun = Clock::now();
      EXPECT_EQ(answer(request), AuthErrorCode::NetworkRequestFailed);
      // The file's own wait would take five seconds.
      EXPECT_LT(Clock::now() - begun, std::chrono::milliseconds(500));
      EXPECT_EQ(who(), before);
    }
    // The lock went with the inner scope, so the same request now succeeds, which shows that the
    // failure left nothing broken behind.
    EXPECT_EQ(answer(request), AuthErrorCode::None);
    EXPECT_NE(who(), "nobody");
  }
}

TEST_F(SignIn, ABusyAccountsFileSignsTheDeviceOutAtOnceAndIsTheUnreachableServiceAtTheChooser) {
  Seconds(1);
  {
    const BusyAccounts busy(AccountsFile());
    // Signing out must work on the device even though the accounts' file cannot be written at that
    // moment.
    EXPECT_NO_THROW(Authenticate::Logout());
    EXPECT_FALSE(Authenticate::Auth().CurrentUser());
  }
  app->Abandon();
  RestartAtChooser();
  {
    const BusyAccounts busy(AccountsFile());
    Press("Google");
    EXPECT_TRUE(Popups::FindVisible(SignInRetryPopup::kName));
    EXPECT_TRUE(driver.FindText("cannot reach the accounts service"));
  }
  // Repeats the choice of Google without going back to the chooser, now that the file is free.
  Press("Retry");
  FinishBoot();
  EXPECT_TRUE(UserData::Linked());
  // The session signed out while the file was busy went with the next request.
  local::Database accounts(AccountsFile(), "");
  EXPECT_EQ(accounts.QueryValue("SELECT COUNT(*) FROM secrets WHERE purpose = 'session'"), Json(1));
}

TEST_F(SignIn, AMailLinkFollowedWhileTheFileIsBusyStaysToBeFollowedAgain) {
  Seconds(1);
  Finish([]() -> Task<> { co_await Authenticate::CreateUserWithEmailAndPassword(kAddress, kPassword); }());
  Seconds(0.6);
  {
    const BusyAccounts busy(AccountsFile());
    // The link cannot be recorded while the file is locked, so its button must stay. It disappears
    // only after the press below succeeds.
    Press("MailLink");
    EXPECT_TRUE(driver.FindButton("MailLink"));
  }
  Press("MailLink");
  EXPECT_FALSE(driver.FindButton("MailLink"));
  EXPECT_TRUE(User().emailVerified);
}

}  // namespace
}  // namespace kivra
