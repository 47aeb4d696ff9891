#include "engine/screens/popup.h"
#include "game/shell/data/user_property.h"
#include "local/auth/local_auth.h"
#include "local/auth/local_sign_in_providers.h"
#include "local/cloud/local_cloud.h"
#include "playerdata/auth/authenticate.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "support/game_test.h"
#include "ui/signin/progress_choice_popup.h"
#include "ui/signin/sign_in_retry_popup.h"

namespace kivra {
namespace {

Currency& Cash() { return *UserCurrency::Get("Cash"); }
int Games() { return UserData::Stat("PlayCount").AsInt(); }

/// Devices that share one cloud, each a data folder of its own, on which players sign in and out at the chooser.
class Devices : public GameTest {
 protected:
  Devices() {
    game.profile = "Online";
    game.cloudFolder = options.dataFolder / "cloud";
    root = options.dataFolder;
    options.dataFolder = root / "phone";
  }

  void OnInstalled() override {
    Providers().subject = subject;
    if (onInstalled) onInstalled();
  }

  static local::SignInProviders& Providers() { return Service<local::SignInProviders>(); }
  static local::LocalDocumentStore& Store() { return Use<local::LocalDocumentStore>(); }
  static sdk::AuthUser User() { return Authenticate::Auth().CurrentUser().value(); }

  /// Its first start signs a guest in.
  void UseDevice(const char* name) {
    options.dataFolder = root / name;
    Restart();
  }
  void Play(double cash, int games) {
    Cash().AddValue(cash, /*forceSave=*/true);
    UserData::AddStat("PlayCount", games);
    Seconds(0.6);
  }
  void SignOutToChooser() {
    Authenticate::Logout();
    waitForBoot = false;
    Restart();
    Seconds(2);
    ASSERT_FALSE(app::HasBooted());
    waitForBoot = true;
  }
  /// With Google, as `who` is known to it. A new account for someone new.
  void ChooseGoogle(const std::string& who) {
    Providers().subject = subject = who;
    driver.TapButton("Google");
    Seconds(0.6);
  }
  void SignInAs(const std::string& who) {
    SignOutToChooser();
    ChooseGoogle(who);
    FinishBoot();
  }
  /// Bob has played on the tablet; a guest on the phone, now at the chooser.
  void GuestAtTheChooserBesideBobsAccount();

  static Json Cloud(const std::string& userId) { return Store().Read({"Users", userId}); }
  /// 0 where the copy has none.
  static double Stored(const std::string& userId, const char* field, int id) {
    const Json stored = Cloud(userId);
    const Json& value = stored[field][std::to_string(id)];
    return value.IsNumber() ? value.AsDouble() : 0;
  }
  static double CloudCash(const std::string& userId) { return Stored(userId, "Currencies", Cash().Id()); }
  static int CloudGames(const std::string& userId) {
    return static_cast<int>(Stored(userId, "Stats", UserProperty::kPlayCount));
  }

  std::filesystem::path root;
  std::string subject;
  std::function<void()> onInstalled;
};

struct Progress {
  double cash = 0;
  int games = 0;
};

/// Bob signs in on the phone, where the progress was played by a guest or by Ann's account.
struct HandOverCase {
  const char* name;
  bool annPlayed;
  /// Ann's account is the phone's guest, who linked Google.
  bool annLinked = false;
  /// What Bob's account has from the tablet; nothing for a new account.
  Progress bobsElsewhere;
  /// When Bob, as the phone's guest, is asked: whether he takes the account's progress.
  std::optional<bool> takeAccount;
  /// On the phone afterwards, and in the cloud copy of the account that is signed in then.
  Progress after;
};

constexpr Progress kGuests{70, 4};
constexpr Progress kAnns{300, 6};
constexpr Progress kBobs{500, 9};

void Devices::GuestAtTheChooserBesideBobsAccount() {
  UseDevice("tablet");
  SignInAs("bob");
  Play(kBobs.cash, kBobs.games);
  UseDevice("phone");
  Play(kGuests.cash, kGuests.games);
  SignOutToChooser();
}

const HandOverCase kHandOvers[] = {
    {"AGuestsFirstSignIn", false, false, {}, std::nullopt, kGuests},
    {"ANewAccountAfterAnother", true, false, {}, std::nullopt, {}},
    {"ANewAccountAfterALinkedGuest", true, true, {}, std::nullopt, {}},
    {"AnAccountThatPlayedElsewhere", true, false, kBobs, std::nullopt, kBobs},
    {"AGuestTakesTheAccountsProgress", false, false, kBobs, true, kBobs},
    {"AGuestStaysAGuest", false, false, kBobs, false, kGuests},
};

void PrintTo(const HandOverCase& story, std::ostream* out) { *out << story.name; }

class HandOver : public Devices, public testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, KeepsEachAccountsProgressItsOwn) {
  const HandOverCase& story = GetParam();
  std::string bob;
  if (story.bobsElsewhere.games > 0) {
    UseDevice("tablet");
    SignInAs("bob");
    bob = User().userId;
    Play(story.bobsElsewhere.cash, story.bobsElsewhere.games);
    UseDevice("phone");
  }
  std::string ann;
  if (story.annLinked) {
    Providers().subject = subject = "ann";
    const Task<> link = Authenticate::LinkAccount(AuthType::Google);
    ASSERT_TRUE(RunUntil([&] { return link.IsDone(); }));
    ann = User().userId;
    Play(kAnns.cash, kAnns.games);
  } else if (story.annPlayed) {
    SignInAs("ann");
    ann = User().userId;
    Play(kAnns.cash, kAnns.games);
  } else {
    Play(kGuests.cash, kGuests.games);
  }

  SignOutToChooser();
  ChooseGoogle("bob");
  const bool asked = bool(Popups::FindVisible(ProgressChoicePopup::kName));
  ASSERT_EQ(asked, story.takeAccount.has_value());
  if (asked) {
    EXPECT_FALSE(app::HasBooted());
    const std::vector<std::string> shown = driver.VisibleTexts();
    for (const char* amount : {"70", "4", "500", "9"}) EXPECT_EQ(std::ranges::count(shown, amount), 1) << amount;
    driver.TapButton(*story.takeAccount ? "UseAccount" : "StayGuest");
  }
  FinishBoot();
  Seconds(0.6);

  EXPECT_EQ(Cash().Value(), story.after.cash);
  EXPECT_EQ(Games(), story.after.games);
  const std::string signedIn = User().userId;
  EXPECT_EQ(CloudCash(signedIn), story.after.cash);
  EXPECT_EQ(CloudGames(signedIn), story.after.games);
  EXPECT_EQ(User().anonymous, story.takeAccount == false);
  if (!bob.empty()) {
    EXPECT_EQ(CloudCash(bob), kBobs.cash);
    EXPECT_EQ(CloudGames(bob), kBobs.games);
  }
  if (!ann.empty()) {
    EXPECT_EQ(CloudCash(ann), kAnns.cash);
    // Her progress comes back with her.
    SignInAs("ann");
    EXPECT_EQ(Cash().Value(), kAnns.cash);
    EXPECT_EQ(Games(), kAnns.games);
  }
}

INSTANTIATE_TEST_SUITE_P(Stories, HandOver, testing::ValuesIn(kHandOvers),
                         [](const auto& info) { return std::string(info.param.name); });

/// Where a first sign-in on the phone is cut short, after the progress there was played by a guest or by Ann, whose
/// last win never reached her cloud copy.
struct KillCase {
  const char* name;
  bool annPlayed;
  enum { kProviderAnswered, kDeviceHalfCleared, kCloudRead, kCloudCreated } at;
};

void PrintTo(const KillCase& kill, std::ostream* out) { *out << kill.name; }

const KillCase kKills[] = {
    {"AGuestsWhenTheProviderAnswers", false, KillCase::kProviderAnswered},
    {"AGuestsWhenTheCloudCopyIsRead", false, KillCase::kCloudRead},
    {"AGuestsWhenTheCloudCopyIsCreated", false, KillCase::kCloudCreated},
    {"AnnsWhenTheProviderAnswers", true, KillCase::kProviderAnswered},
    {"AnnsWhenTheDeviceIsHalfCleared", true, KillCase::kDeviceHalfCleared},
    {"AnnsWhenTheCloudCopyIsRead", true, KillCase::kCloudRead},
    {"AnnsWhenTheCloudCopyIsCreated", true, KillCase::kCloudCreated},
};

class KilledSignIn : public Devices, public testing::WithParamInterface<KillCase> {
 protected:
  void Kill() {
    if (!std::exchange(killed, true)) app->Abandon();
  }
  void KillWhen(const KillCase& kill) {
    if (kill.at == KillCase::kProviderAnswered) {
      onInstalled = [this] { Authenticate::authenticateSuccess->Connect(*app, [this](const auto&) { Kill(); }); };
    } else if (kill.at == KillCase::kDeviceHalfCleared) {
      // Everything else has gone by then.
      UserData::Ins()->OnDelete.Connect(*app, [this] { Kill(); });
    } else {
      const char* request = kill.at == KillCase::kCloudRead ? "get" : "update";
      Store().link.onRequest.Connect(*app, [this, request](const std::string& operation, const Json&) {
        if (operation == request) Kill();
      });
    }
  }

  bool killed = false;
};

TEST_P(KilledSignIn, NeitherHandsOnNorLosesProgress) {
  const KillCase& kill = GetParam();
  const Progress played = kill.annPlayed ? kAnns : kGuests;
  const double unsent = kill.annPlayed ? 50 : 5;
  if (kill.annPlayed) SignInAs("ann");
  const std::string previous = User().userId;
  Play(played.cash, played.games);
  Store().link.offline = true;
  Cash().AddValue(unsent, /*forceSave=*/true);
  Seconds(0.6);
  Store().link.offline = false;
  const Progress before{played.cash + unsent, played.games};

  // Connected before the boot step's handlers.
  if (kill.at == KillCase::kProviderAnswered) KillWhen(kill);
  SignOutToChooser();
  if (kill.at != KillCase::kProviderAnswered) KillWhen(kill);
  // Nothing runs on after the kill.
  Providers().subject = subject = "bob";
  driver.TapButton("Google");
  ASSERT_TRUE(RunUntil([&] { return killed; }));
  onInstalled = nullptr;
  Restart();
  Seconds(0.6);
  const std::string bob = User().userId;
  ASSERT_NE(bob, previous);

  const Progress bobs = kill.annPlayed ? Progress{} : before;
  EXPECT_EQ(Cash().Value(), bobs.cash);
  EXPECT_EQ(Games(), bobs.games);
  EXPECT_EQ(CloudCash(bob), bobs.cash);
  EXPECT_EQ(CloudGames(bob), bobs.games);
  if (kill.annPlayed) {
    SignInAs("ann");
    EXPECT_EQ(Cash().Value(), before.cash);
    EXPECT_EQ(Games(), before.games);
    Seconds(0.6);
    EXPECT_EQ(CloudCash(previous), before.cash);
  }
}

INSTANTIATE_TEST_SUITE_P(FirstSignIns, KilledSignIn, testing::ValuesIn(kKills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Devices, AGuestIsAskedUntilTheyChooseAndNothingIsReplacedMeanwhile) {
  GuestAtTheChooserBesideBobsAccount();
  Store().link.offline = true;
  ChooseGoogle("bob");
  Seconds(3);
  EXPECT_TRUE(driver.FindText("No answer yet"));
  EXPECT_FALSE(Popups::FindVisible(ProgressChoicePopup::kName));
  Store().link.offline = false;
  ASSERT_TRUE(RunUntil([] { return bool(Popups::FindVisible(ProgressChoicePopup::kName)); }));

  waitForBoot = false;
  KillAndRestart();
  ASSERT_TRUE(RunUntil([] { return bool(Popups::FindVisible(ProgressChoicePopup::kName)); }));
  EXPECT_EQ(Cash().Value(), kGuests.cash);
  waitForBoot = true;
  driver.TapButton("StayGuest");
  FinishBoot();
  EXPECT_EQ(Cash().Value(), kGuests.cash);
  EXPECT_TRUE(User().anonymous);
}

TEST_F(Devices, AGuestWhoGaveTheirProgressUpIsNotAskedAgainAfterAKill) {
  GuestAtTheChooserBesideBobsAccount();
  ChooseGoogle("bob");
  ASSERT_TRUE(Popups::FindVisible(ProgressChoicePopup::kName));
  // Cut short while the guest's progress goes.
  UserCurrency::Ins()->OnDelete.Connect(*app, [this] { app->Abandon(); });
  driver.TapButton("UseAccount");
  Restart();
  EXPECT_FALSE(Popups::FindVisible(ProgressChoicePopup::kName));
  EXPECT_EQ(Cash().Value(), kBobs.cash);
  EXPECT_EQ(Games(), kBobs.games);
}

/// A sign-in at the chooser that does not happen.
struct FailureCase {
  const char* name;
  bool providerRefuses;
  bool serviceUnreachable;
  /// At a device's first start, where a guest is signed in without a click.
  bool firstStart;
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

const FailureCase kFailures[] = {
    {"TheProviderRefuses", true, false, false},
    {"TheAccountsServiceIsUnreachable", false, true, false},
    {"TheAccountsServiceIsUnreachableAtTheFirstStart", false, true, true},
};

class FailedSignIn : public Devices, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSignIn, LeavesTheChooserAndSaysWhyWhenItCan) {
  const FailureCase& failure = GetParam();
  const auto cutOff = [&] {
    Providers().accept = !failure.providerRefuses;
    Use<local::LocalAuth>().offline = failure.serviceUnreachable;
  };
  if (failure.firstStart) {
    onInstalled = cutOff;
    waitForBoot = false;
    UseDevice("tablet");
    Seconds(1);
    onInstalled = nullptr;
  } else {
    SignOutToChooser();
    cutOff();
    ChooseGoogle("bob");
  }
  EXPECT_FALSE(app::HasBooted());
  const Ref<Popup> why = Popups::FindVisible(SignInRetryPopup::kName);
  ASSERT_EQ(bool(why), failure.serviceUnreachable);
  if (why) EXPECT_TRUE(driver.FindText("cannot reach the accounts service"));
  if (failure.providerRefuses) EXPECT_TRUE(TakeError("The player cancelled"));

  Providers().accept = true;
  Use<local::LocalAuth>().offline = false;
  if (failure.firstStart) {
    // Tries again what failed: a guest.
    driver.TapButton("Retry");
  } else {
    if (why) driver.TapButton("Close");
    Seconds(0.5);
    driver.TapButton("Google");
  }
  FinishBoot();
  EXPECT_EQ(User().anonymous, failure.firstStart);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedSignIn, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kivra
