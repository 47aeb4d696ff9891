#include <sys/stat.h>

#include <map>

#include "engine/screens/popup.h"
#include "engine/storage/files.h"
#include "engine/storage/save_store.h"
#include "engine/storage/storage_trouble.h"
#include "engine/text/strings.h"
#include "features/gatcha/user_gatcha.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "local/auth/local_auth.h"
#include "local/auth/local_sign_in_providers.h"
#include "local/cloud/local_cloud.h"
#include "local/server/database.h"
#include "playerdata/auth/authenticate.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/remotedata/firestore_user_data.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "support/game_test.h"
#include "support/read_only_folder.h"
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
  enum { kProviderAnswered, kCloudRead, kCloudCreated } at;
};

void PrintTo(const KillCase& kill, std::ostream* out) { *out << kill.name; }

const KillCase kKills[] = {
    {"AGuestsWhenTheProviderAnswers", false, KillCase::kProviderAnswered},
    {"AGuestsWhenTheCloudCopyIsRead", false, KillCase::kCloudRead},
    {"AGuestsWhenTheCloudCopyIsCreated", false, KillCase::kCloudCreated},
    {"AnnsWhenTheProviderAnswers", true, KillCase::kProviderAnswered},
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

TEST_F(Devices, TheQuestionComesBackWhateverClosesIt) {
  GuestAtTheChooserBesideBobsAccount();
  ChooseGoogle("bob");
  ASSERT_TRUE(Popups::FindVisible(ProgressChoicePopup::kName));
  Popups::HideAll();
  Seconds(1);
  ASSERT_TRUE(Popups::FindVisible(ProgressChoicePopup::kName));
  EXPECT_FALSE(app::HasBooted());
  driver.TapButton("StayGuest");
  FinishBoot();
  EXPECT_EQ(Cash().Value(), kGuests.cash);
}

/// A guest on the phone signs in to Bob's account, whose cloud copy Bob filled on the tablet.
struct AccountCase {
  const char* name;
  Progress guests;
  Progress bobs;
  /// What the store holds in place of Bob's cloud copy; nothing for the copy as Bob left it.
  const char* damage = nullptr;
  /// The connection is cut when the guest signs in, and comes back.
  bool cut = false;
  /// Bob bought a VIP, and has nothing else.
  bool vip = false;
  /// Whether the guest is asked; they then take the account's progress.
  bool asked = false;
  /// On the phone afterwards, and in Bob's cloud copy.
  Progress after;
};

void PrintTo(const AccountCase& story, std::ostream* out) { *out << story.name; }

const AccountCase kAccounts[] = {
    {"ANewDevicesGuestTakesTheAccountsWithoutAWord", {}, kBobs, nullptr, false, false, false, kBobs},
    {"AGuestWithProgressKeepsItInAnAccountWithout", kGuests, {}, nullptr, false, false, false, kGuests},
    {"AnAccountThatOnlyBoughtIsAskedAbout", kGuests, {}, nullptr, false, true, true, {}},
    {"BothWithProgressAskOverACutConnection", kGuests, kBobs, nullptr, true, false, true, kBobs},
    {"ACutDocument", kGuests, kBobs, R"({"Currencies":{"11":3)", false, false, false, kGuests},
    {"AnEmptyDocument", kGuests, kBobs, "", false, false, false, kGuests},
    {"AListForADocument", kGuests, kBobs, "[1,2]", false, false, false, kGuests},
    {"ANullDocument", kGuests, kBobs, "null", false, false, false, kGuests},
    {"ANumberForADocumentOverACutConnection", kGuests, kBobs, "5", true, false, false, kGuests},
};

class Account : public Devices, public testing::WithParamInterface<AccountCase> {};

TEST_P(Account, AsksOnlyWhenBothSidesHaveProgressAndNeverWaitsForever) {
  const AccountCase& story = GetParam();
  UseDevice("tablet");
  SignInAs("bob");
  const std::string bob = User().userId;
  Play(story.bobs.cash, story.bobs.games);
  if (story.vip) {
    UserData::SetStat(UserProperty::kVip, 1);
    Seconds(0.6);
  }
  if (story.damage) {
    local::Database(root / "cloud" / "cloud_documents.db", "")
        .Execute("UPDATE documents SET content = ? WHERE id = ?", {story.damage, bob});
  }
  UseDevice("phone");
  Play(story.guests.cash, story.guests.games);
  SignOutToChooser();
  Store().link.offline = story.cut;
  ChooseGoogle("bob");
  if (story.cut) {
    Seconds(2);
    EXPECT_FALSE(app::HasBooted());
    Store().link.offline = false;
  }
  const auto asked = [] { return bool(Popups::FindVisible(ProgressChoicePopup::kName)); };
  ASSERT_TRUE(RunUntil([&] { return asked() || app::HasBooted(); }, 20));
  ASSERT_EQ(asked(), story.asked);
  if (story.asked) driver.TapButton("UseAccount");
  FinishBoot();
  if (story.damage) EXPECT_TRUE(TakeError("cannot be read, so the device keeps its data"));
  Seconds(0.6);

  EXPECT_EQ(User().userId, bob);
  EXPECT_EQ(Cash().Value(), story.after.cash);
  EXPECT_EQ(Games(), story.after.games);
  EXPECT_EQ(CloudCash(bob), story.after.cash);
  EXPECT_EQ(CloudGames(bob), story.after.games);
  UseDevice("tablet");
  EXPECT_EQ(Cash().Value(), story.after.cash);
}

INSTANTIATE_TEST_SUITE_P(Stories, Account, testing::ValuesIn(kAccounts),
                         [](const auto& info) { return std::string(info.param.name); });

/// The player's saves on the phone, each with its file and what it holds; what stays on the device is left out.
using Saves = std::map<std::string, std::pair<ino_t, std::string>>;

Saves SavesInUse() {
  const std::filesystem::path outbox = SaveStore::PathOf(LocalData::EncodeString(remotedata::CloudOutbox::kName));
  Saves saves;
  for (const auto& entry : std::filesystem::directory_iterator(outbox.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.starts_with(outbox.filename().string())) continue;
    if (!name.ends_with(".sav") && !name.ends_with(".sav.prev")) continue;
    struct stat status{};
    stat(entry.path().c_str(), &status);
    saves[name] = {status.st_ino, Files::Read(entry.path())};
  }
  return saves;
}

/// The files that are not the same in both, or that only one has.
std::string Differences(const Saves& these, const Saves& those) {
  std::string differences;
  for (const auto& [file, save] : these) {
    if (!those.contains(file) || those.at(file) != save) differences += file + " ";
  }
  for (const auto& [file, save] : those) {
    if (!these.contains(file)) differences += file + " ";
  }
  return differences;
}

/// All that one account has made its own on a device.
struct Own {
  std::string name;
  int avatar = 1;
  Progress progress;
  Saves saves;
};

TEST_F(Devices, ThreeAccountsInTurnEachComeBackToAllOfTheirOwn) {
  std::map<std::string, Own> owns;
  std::string playing;
  /// `who` signs in on the phone, and their saves are in use before anything of the boot changes them.
  const auto signIn = [&](const std::string& who) {
    SignOutToChooser();
    LocalData::Ins()->SaveAll(/*forced=*/false);
    if (!playing.empty()) owns[playing].saves = SavesInUse();
    Providers().subject = subject = who;
    driver.TapButton("Google");
    ASSERT_TRUE(RunUntil([&] { return Authenticate::Auth().CurrentUser() && UserData::UserId() == User().userId; }));
    const Saves inUse = SavesInUse();
    for (const auto& [other, own] : owns) {
      if (other == who) continue;
      for (const auto& [file, save] : own.saves) {
        EXPECT_FALSE(inUse.contains(file) && inUse.at(file).first == save.first) << other << "'s " << file;
      }
    }
    if (owns.contains(who)) EXPECT_EQ(Differences(inUse, owns[who].saves), "") << who;
    FinishBoot();
    playing = who;
  };
  const auto play = [&](const std::string& who, int avatar, Progress progress) {
    signIn(who);
    PlayerSaveData::Rename(who);
    PlayerSaveData::Edit().randomAvatar = avatar;
    UserGatcha::Ins()->OweTurn({});
    Play(progress.cash, progress.games);
    owns[who] = {PlayerSaveData::Ins()->userID, avatar, progress, {}};
  };
  play("ann", 7, kAnns);
  play("bob", 3, kBobs);
  play("cleo", 11, {20, 1});
  for (const char* who : {"ann", "cleo", "bob", "ann"}) {
    signIn(who);
    const Own& own = owns[who];
    EXPECT_EQ(PlayerSaveData::Ins()->userID, own.name);
    EXPECT_EQ(PlayerSaveData::Ins()->randomAvatar, own.avatar);
    EXPECT_EQ(Cash().Value(), own.progress.cash);
    EXPECT_EQ(Games(), own.progress.games);
  }
}

/// Ann played on the phone, and a guest took it: her progress is on her shelf there. The guest plays and signs in to
/// her account, whose cloud copy then holds what the case plants in it.
struct AnnsShelfCase {
  const char* name;
  /// The copy's content; nothing for the copy as Ann left it, "missing" for no copy at all.
  const char* copy = nullptr;
  /// The sync cannot read it, says so, and writes it anew.
  bool unreadable = false;
  /// The guest keeps their progress first, and signs in to Ann again.
  bool staysFirst = false;
  /// Ann played; else she only chose her name and avatar, which no cloud copy holds.
  Progress anns = kAnns;
};

void PrintTo(const AnnsShelfCase& story, std::ostream* out) { *out << story.name; }

const AnnsShelfCase kAnnsShelves[] = {
    {"HerCopyAsSheLeftIt"},
    {"HerCopyAsSheLeftItAndTheGuestStaysFirst", nullptr, false, true},
    {"ACutCopy", R"({"Currencies":{"11":3)", true},
    {"AListForHerCopy", "[1,2]", true, true},
    {"ACopyWithoutProgress", "{}"},
    {"ABlankCopy", "blank"},
    {"NoCopy", "missing"},
    {"OnlyANameAndAnAvatar", nullptr, false, false, {}},
};

class AnnsShelf : public Devices, public testing::WithParamInterface<AnnsShelfCase> {
 protected:
  void Plant(const std::string& ann, const char* copy) {
    local::Database cloud(root / "cloud" / "cloud_documents.db", "");
    if (std::string_view(copy) == "missing") {
      cloud.Execute("DELETE FROM documents WHERE id = ?", {ann});
      return;
    }
    const std::string content =
        std::string_view(copy) == "blank" ? Archive::Write(remotedata::FirestoreUserData()).Dump() : copy;
    cloud.Execute("UPDATE documents SET content = ? WHERE id = ?", {content, ann});
  }
};

TEST_P(AnnsShelf, SurvivesAGuestWithProgressAndComesBackWhole) {
  const AnnsShelfCase& story = GetParam();
  SignInAs("ann");
  const std::string ann = User().userId;
  PlayerSaveData::Rename("Annie");
  PlayerSaveData::ChooseAvatar(7);
  Play(story.anns.cash, story.anns.games);
  SignOutToChooser();
  driver.TapButton("Guest");
  FinishBoot();
  ASSERT_TRUE(User().anonymous);
  ASSERT_EQ(Cash().Value(), 0);
  Play(kGuests.cash, kGuests.games);
  if (story.copy) Plant(ann, story.copy);

  const auto signInToAnn = [&](const char* answer) {
    SignOutToChooser();
    ChooseGoogle("ann");
    ASSERT_TRUE(RunUntil([] { return bool(Popups::FindVisible(ProgressChoicePopup::kName)); }, 10));
    const std::vector<std::string> shown = driver.VisibleTexts();
    // Hers from her shelf when her copy has nothing to show.
    std::map<std::string, int> amounts{{"70", 1}, {"4", 1}};
    ++amounts[std::to_string(static_cast<int>(story.anns.cash))];
    ++amounts[std::to_string(story.anns.games)];
    for (const auto& [amount, times] : amounts) EXPECT_EQ(std::ranges::count(shown, amount), times) << amount;
    driver.TapButton(answer);
    FinishBoot();
    Seconds(0.6);
  };
  if (story.staysFirst) {
    signInToAnn("StayGuest");
    EXPECT_TRUE(User().anonymous);
    EXPECT_EQ(Cash().Value(), kGuests.cash);
  }
  signInToAnn("UseAccount");
  if (story.unreadable) EXPECT_TRUE(TakeError("cannot be read, so the device keeps its data"));
  const auto allOfHers = [&] {
    EXPECT_EQ(User().userId, ann);
    EXPECT_EQ(PlayerSaveData::Ins()->userID, "Annie");
    EXPECT_EQ(PlayerSaveData::Ins()->randomAvatar, 7);
    EXPECT_EQ(Cash().Value(), story.anns.cash);
    EXPECT_EQ(Games(), story.anns.games);
    EXPECT_EQ(CloudCash(ann), story.anns.cash);
    EXPECT_EQ(CloudGames(ann), story.anns.games);
  };
  allOfHers();
  SignInAs("bob");
  EXPECT_EQ(Cash().Value(), 0);
  SignInAs("ann");
  allOfHers();
}

INSTANTIATE_TEST_SUITE_P(Stories, AnnsShelf, testing::ValuesIn(kAnnsShelves),
                         [](const auto& info) { return std::string(info.param.name); });

/// Ann's shelf on the phone is a link to a folder elsewhere when she signs in again, after a guest or after Bob.
struct LinkedShelfCase {
  const char* name;
  /// Bob's account, in place of a guest.
  bool bob = false;
  Progress played;
};

void PrintTo(const LinkedShelfCase& story, std::ostream* out) { *out << story.name; }

const LinkedShelfCase kLinkedShelves[] = {
    {"AfterANewGuest"},
    {"AfterAGuestWithProgress", false, kGuests},
    {"AfterAnotherAccount", true, kBobs},
};

class LinkedShelf : public Devices, public testing::WithParamInterface<LinkedShelfCase> {};

TEST_P(LinkedShelf, NeitherHoldsTheStartNorMovesAFileOutOfTheDataFolder) {
  namespace fs = std::filesystem;
  const LinkedShelfCase& story = GetParam();
  SignInAs("ann");
  const std::string ann = User().userId;
  Play(kAnns.cash, kAnns.games);
  SignOutToChooser();
  if (story.bob) {
    ChooseGoogle("bob");
  } else {
    driver.TapButton("Guest");
  }
  FinishBoot();
  Play(story.played.cash, story.played.games);

  const fs::path shelf = fs::path(Files::Shown(SaveStore::PathOf("").parent_path())) / "shelves" /
                         (Strings::PercentEncode(ann) + ".shelf");
  const fs::path elsewhere = root / "elsewhere";
  fs::rename(shelf, elsewhere);
  fs::create_directory_symlink(elsewhere, shelf);
  const auto filesElsewhere = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(elsewhere))
      files[entry.path().filename().string()] = Files::Read(entry.path());
    return files;
  };
  const auto before = filesElsewhere();
  ASSERT_FALSE(before.empty());

  SignOutToChooser();
  ChooseGoogle("ann");
  const auto asked = [] { return bool(Popups::FindVisible(ProgressChoicePopup::kName)); };
  ASSERT_TRUE(RunUntil([&] { return asked() || app::HasBooted(); }, 10));
  // Her copy holds her progress, which the guest's would replace.
  ASSERT_EQ(asked(), story.played.games > 0 && !story.bob);
  if (asked()) driver.TapButton("UseAccount");
  ASSERT_TRUE(RunUntil([] { return app::HasBooted(); }, 10));
  EXPECT_TRUE(TakeError("cannot be read, so it is set aside as " + shelf.string() + ".bak"));
  EXPECT_EQ(User().userId, ann);
  Seconds(0.6);
  // From her copy.
  EXPECT_EQ(Cash().Value(), kAnns.cash);
  EXPECT_EQ(Games(), kAnns.games);
  EXPECT_FALSE(fs::exists(fs::symlink_status(shelf)));
  EXPECT_TRUE(fs::is_symlink(shelf.string() + ".bak"));
  EXPECT_EQ(filesElsewhere(), before);

  // And at every start after.
  KillAndRestart();
  EXPECT_EQ(User().userId, ann);
  EXPECT_EQ(filesElsewhere(), before);

  // Her saves go to a shelf of her own again: the next account signs in, and she comes back to them.
  SignInAs("cleo");
  EXPECT_FALSE(User().anonymous);
  EXPECT_NE(User().userId, ann);
  EXPECT_EQ(Cash().Value(), 0);
  SignInAs("ann");
  EXPECT_EQ(User().userId, ann);
  EXPECT_EQ(Cash().Value(), kAnns.cash);
  EXPECT_EQ(Games(), kAnns.games);
  EXPECT_EQ(filesElsewhere(), before);
}

INSTANTIATE_TEST_SUITE_P(Shelves, LinkedShelf, testing::ValuesIn(kLinkedShelves),
                         [](const auto& info) { return std::string(info.param.name); });

/// Ann signs in again on the phone after Bob played there, and the disk refuses to set his progress aside for hers.
struct RefusalCase {
  const char* name;
  /// A folder is planted where the plan is to be written, or a file where the records that leave are to gather.
  enum { kPlanInTheWay, kReadOnlySaves, kRecordsCannotGather, kReadOnlyShelf } damage;
  /// Whether the hand-over is made all the same, to be completed once the disk lets it; else Ann is signed out.
  bool made = false;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }

const RefusalCase kRefusals[] = {
    {"ThePlanCannotBeWritten", RefusalCase::kPlanInTheWay},
    {"TheSavesFolderIsReadOnly", RefusalCase::kReadOnlySaves},
    {"TheRecordsCannotGatherToLeave", RefusalCase::kRecordsCannotGather},
    {"NothingCanComeBackFromTheShelf", RefusalCase::kReadOnlyShelf, true},
};

class RefusedHandOver : public Devices, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedHandOver, NeitherWaitsNorMixesNorLosesProgress) {
  namespace fs = std::filesystem;
  const RefusalCase& refusal = GetParam();
  const auto play = [&](const std::string& who, Progress progress) {
    SignInAs(who);
    PlayerSaveData::Rename(who);
    Play(progress.cash, progress.games);
    return User().userId;
  };
  const std::string ann = play("ann", kAnns);
  const std::string bob = play("bob", kBobs);
  SignOutToChooser();

  const fs::path saves = SaveStore::PathOf("").parent_path();
  const fs::path annsShelf = fs::directory_iterator(saves / "shelves")->path();
  // Where the plan is drafted, or where Bob's records are to gather before they go to his shelf.
  const fs::path planted = refusal.damage == RefusalCase::kRecordsCannotGather
                               ? saves / "shelves" / (Strings::PercentEncode(bob) + ".leaving")
                               : saves / "shelves" / "swap.tmp";
  std::optional<ReadOnlyFolder> readOnly;
  switch (refusal.damage) {
    case RefusalCase::kPlanInTheWay: fs::create_directories(planted / "planted"); break;
    case RefusalCase::kRecordsCannotGather: Files::WriteAtomically(planted, "planted"); break;
    case RefusalCase::kReadOnlySaves: readOnly.emplace(saves); break;
    case RefusalCase::kReadOnlyShelf: readOnly.emplace(annsShelf); break;
  }
  ChooseGoogle("ann");
  const auto atTheChooser = [this] { return bool(driver.FindButton("Google")); };
  ASSERT_TRUE(RunUntil([&] { return app::HasBooted() || atTheChooser(); }, 10));
  ASSERT_EQ(app::HasBooted(), refusal.made);
  if (refusal.made) {
    EXPECT_TRUE(TakeError("the disk refused to move them all"));
    // Until the disk lets the hand-over be completed.
    EXPECT_TRUE(TakeError("LocalData could not save"));
  } else {
    EXPECT_TRUE(TakeError("could not be set aside for another account, so it stays in play"));
    EXPECT_FALSE(Authenticate::Auth().CurrentUser());
  }
  // Whoever is in play has all of their own and nothing of the other's.
  const bool annsInPlay = refusal.made;
  EXPECT_EQ(UserData::UserId(), annsInPlay ? ann : bob);
  EXPECT_EQ(PlayerSaveData::Ins()->userID, annsInPlay ? "ann" : "bob");
  EXPECT_EQ(Cash().Value(), annsInPlay ? kAnns.cash : kBobs.cash);
  EXPECT_EQ(Games(), annsInPlay ? kAnns.games : kBobs.games);
  EXPECT_NE(
      std::ranges::find(StorageTrouble::Reported(), StorageTrouble::Kind::WriteFailed, &StorageTrouble::Trouble::kind),
      StorageTrouble::Reported().end());

  readOnly.reset();
  fs::remove_all(planted);
  waitForBoot = refusal.made;
  KillAndRestart();
  waitForBoot = true;
  const auto ownsAllOfTheirOwn = [&](const char* who, Progress own) {
    EXPECT_EQ(PlayerSaveData::Ins()->userID, who);
    EXPECT_EQ(Cash().Value(), own.cash) << who;
    EXPECT_EQ(Games(), own.games) << who;
  };
  // The next start completes a hand-over that was made.
  if (!refusal.made) SignInAs("ann");
  ownsAllOfTheirOwn("ann", kAnns);
  SignInAs("bob");
  ownsAllOfTheirOwn("bob", kBobs);
  SignInAs("ann");
  ownsAllOfTheirOwn("ann", kAnns);
}

INSTANTIATE_TEST_SUITE_P(Disks, RefusedHandOver, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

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
