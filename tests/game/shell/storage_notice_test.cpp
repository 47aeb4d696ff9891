/*
 * Save files are damaged, removed or blocked on disk, the game is started again, and the notice
 * text and the surviving values are checked. Most tests follow one path: set known values through
 * the running game, save them, harm the files, call KillAndRestart, then wait for the popup before
 * reading it. The harm has to come after the last save, which would otherwise write good files
 * over it. Many tests end with one more restart, which must keep the recovered values and show no
 * second notice. Table-driven tests share one fixture, so each case puts back or replaces whatever
 * the case before it left.
 */
#include "engine/storage/data_folder.h"
#include "engine/storage/save_store.h"
#include "features/tutorial/user_tutorial.h"
#include "game/shell/data/tracking_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/storage_notice_popup.h"
#include "game/shell/shell_test.h"
#include "local/cloud/local_document_store.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/cloud_outbox.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "social/leaderboard/user_social_data.h"
#include "store/packages/user_store.h"
#include "support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;
using kivra::LocalData;
using StorageNotice = ShellTest;

// The file name is the encoded document name, so the tests must build the path as the game does to
// hit the same file.
fs::path WalletFile() { return SaveStore::PathOf(LocalData::EncodeString(kivra::UserCurrency::kName)); }

// The popup must be on screen already: what FindVisible returns is dereferenced unchecked, so
// callers wait with RunUntil first.
std::string NoticeText() {
  return Popups::FindVisible(StorageNoticePopup::kPopupName)->node->Get<StorageNoticePopup>()->message->GetText();
}

/// The part of the notice that lists `lost`, line by line.
std::string ToldLost(const std::vector<std::string>& lost) {
  // The heading and the words after the list are part of the result, so a match proves the list
  // complete: one line more or less in the notice breaks it. For {"your play statistics"} it gives
  // "This is lost:\n- your play statistics\nThe damaged".
  std::string told = "This is lost:";
  for (const std::string& line : lost) told += "\n- " + line;
  return told + "\nThe damaged";
}

// Latest is the file written by the last save, Previous the copy kept from the save before it.
fs::path ProfileFile(SaveStore::Copy copy) {
  return SaveStore::PathOf(LocalData::EncodeString(kivra::UserData::kName), copy);
}

// With both copies unreadable there is no older file to fall back on, so the values must come from
// elsewhere or be told as lost.
void DamageBothCopies(std::string_view document) {
  for (const auto copy : {SaveStore::Copy::Latest, SaveStore::Copy::Previous}) {
    DataFolder::Write(SaveStore::PathOf(LocalData::EncodeString(document), copy), "not a save");
  }
}

TEST_F(StorageNotice, EachCauseOfLostProgressIsShownOncePerRun) {
  // Lives outside the cases because the lock set in `before` must last through the restart and the
  // checks, until the reset at the end of the loop.
  std::optional<ReadOnlyFolder> readOnly;
  struct Case {
    const char* cause;
    /// Before the game starts again.
    std::function<void()> before;
    /// Once it has.
    std::function<void()> after;
    // A fragment that must appear, and after it one that belongs to a different cause and must
    // not.
    const char* notice;
    const char* notShown;
    // Whether a "could not save" error is expected by the end of the case; the damaged files can
    // be written again, so they expect none.
    bool failsToSave;
  };
  const Case cases[] = {
      {"a damaged save", [] { DataFolder::Write(WalletFile(), "not a save"); }, [] {}, "could not be read", "folder",
       false},
      {"a damaged plan of a hand-over that an earlier version cut short",
       [] { DataFolder::Write(SaveStore::PathOf("").parent_path() / "shelves" / "swap", R"({"away":"an)"); }, [] {},
       "change of player", "disk", false},
      {"a read-only folder", [&] { readOnly.emplace(options.dataFolder); }, [] {}, "data folder cannot be written",
       "disk", true},
      {"a failed write", [] {},
       [] {
         // A folder that is not empty cannot be replaced by a file, so the save fails. The file
         // has to go first, as no folder can be made where a file stands.
         fs::remove(WalletFile());
         fs::create_directories(WalletFile() / "in the way");
         LocalData::Ins()->SaveAll(/*forced=*/true);
       },
       "disk is full", "read", true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.cause);
    each.before();
    // Skipping returns from the whole test, so the failed write that comes after this case is not
    // run either.
    if (readOnly && !readOnly->Holds()) GTEST_SKIP() << "This folder cannot be made read-only here";
    KillAndRestart();
    each.after();

    ASSERT_TRUE(RunUntil([] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); }));
    const std::string& shown = NoticeText();
    EXPECT_NE(shown.find(each.notice), std::string::npos) << shown;
    EXPECT_EQ(shown.find(each.notShown), std::string::npos) << shown;
    Press("StorageNotice/Panel/Close");
    EXPECT_FALSE(Popups::AnyVisible());

    // In the last two cases the cause still stands during this second save, yet the player must
    // not be told again in the same run.
    LocalData::Ins()->SaveAll(/*forced=*/true);
    Seconds(1);
    EXPECT_FALSE(Popups::AnyVisible());
    EXPECT_EQ(TakeError("could not save"), each.failsToSave);

    // The folder must be writable again before anything in it can be deleted. The wallet may be a
    // folder with something inside by now, which takes remove_all; its copy goes too, so that the
    // next case does not start from it.
    readOnly.reset();
    fs::remove_all(WalletFile());
    fs::remove(WalletFile().string() + ".prev");
  }
}

TEST_F(StorageNotice, EverySaveIsReadAtTheStartSoThatADamagedOneIsToldThen) {
  const fs::path file = SaveStore::PathOf(LocalData::EncodeString(TrackingData::kName));
  // Guards the setup: the game must have written this file itself, or the damage below would say
  // nothing about a real save.
  ASSERT_TRUE(fs::exists(file));
  DataFolder::Write(file, "not a save");
  KillAndRestart();
  // Nothing here asks for the statistics after the restart, so the notice can only come from their
  // being read during the start.
  ASSERT_TRUE(RunUntil([] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); }));
  EXPECT_NE(NoticeText().find("- your play statistics"), std::string::npos) << NoticeText();
}

TEST_F(StorageNotice, ADamagedProfileFallsBackToItsCopyAndNeverLosesABoughtVip) {
  const auto noticeShown = [] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); };
  for (const char* button : {"PlayiqVIP", "BuyVip", "PurchaseBuy"}) Press(button);
  ASSERT_TRUE(RunUntil([] { return !Popups::AnyVisible(); }));
  // Two saves leave 500 in the previous copy and 700 in the latest, so the amount after a start
  // shows which of them was read. The VIP was bought before both and is in each.
  for (const float money : {500.f, 700.f}) {
    UserProperty::Money.Set(money);
    kivra::UserData::Ins()->Save();
  }
  // Gives an empty text when no notice comes in time, so the checks fail with a message instead of
  // reading a popup that is not there.
  const auto noticeAfterStart = [&] {
    KillAndRestart();
    return RunUntil(noticeShown, 5) ? NoticeText() : "";
  };

  // Only the newer copy is harmed: the 700 is gone, the 500 of the copy is used, and the notice
  // must name the copy as the source.
  DataFolder::Write(ProfileFile(SaveStore::Copy::Latest), "not a save");
  std::string shown = noticeAfterStart();
  EXPECT_EQ(UserProperty::Money(), 500);
  EXPECT_EQ(UserProperty::Vip(), 1);
  EXPECT_NE(shown.find("the copy kept from the save before was used"), std::string::npos) << shown;
  EXPECT_NE(shown.find("your money, VIP and profile"), std::string::npos) << shown;
  Press("StorageNotice/Panel/Close");

  // Now no copy is left. Money has no second source here and falls to 0, while the VIP comes back
  // and the notice says so.
  for (const auto copy : {SaveStore::Copy::Latest, SaveStore::Copy::Previous}) {
    DataFolder::Write(ProfileFile(copy), "not a save");
  }
  shown = noticeAfterStart();
  EXPECT_EQ(UserProperty::Money(), 0);
  EXPECT_EQ(UserProperty::Vip(), 1);
  EXPECT_NE(shown.find("started afresh. This is lost:\n- your money, VIP and profile"), std::string::npos) << shown;
  EXPECT_NE(shown.find("yours again: VIP."), std::string::npos) << shown;
  Press("StorageNotice/Panel/Close");
  // The VIP given back must have been saved, and the loss told once: this start finds the one and
  // stays silent about the other.
  KillAndRestart();
  EXPECT_EQ(UserProperty::Vip(), 1);
  EXPECT_FALSE(RunUntil(noticeShown, 5));
}

TEST_F(StorageNotice, AVipThatTheStoreStillListsIsGivenBackOnceWhateverRecordsAreLost) {
  const auto noticeShown = [] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); };
  for (const char* button : {"PlayiqVIP", "BuyVip", "PurchaseBuy"}) Press(button);
  ASSERT_TRUE(RunUntil([] { return !Popups::AnyVisible(); }));
  ASSERT_EQ(UserProperty::Vip(), 1);

  struct Case {
    const char* lost;
    std::vector<std::string_view> documents;
    // True where the profile is among the lost, since it holds the VIP itself. Losing just the
    // store record leaves the VIP in place: a notice still appears, but without the line about
    // giving it back.
    bool givenBack;
  };
  const Case cases[] = {
      {"the profile", {kivra::UserData::kName}, true},
      {"the store record", {kivra::UserStore::kName}, false},
      {"both", {kivra::UserData::kName, kivra::UserStore::kName}, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.lost);
    // The profile holds the purchase's effect, the store record its count.
    kivra::UserData::Ins()->Save();
    kivra::UserStore::Ins()->Save();
    // Done after both saves above, which would otherwise replace the damaged files with good ones.
    for (const std::string_view document : each.documents) DamageBothCopies(document);
    KillAndRestart();
    ASSERT_TRUE(RunUntil(noticeShown, 5));
    EXPECT_EQ(UserProperty::Vip(), 1);
    // Still one in all three cases: a lost count is restored, and giving the VIP back does not
    // count as a second purchase.
    EXPECT_EQ(kivra::UserStore::Ins()->TotalBuy(), 1);
    EXPECT_EQ(NoticeText().find("yours again: VIP.") != std::string::npos, each.givenBack) << NoticeText();
    Press("StorageNotice/Panel/Close");

    // The recovery must have reached the disk: on this start nothing is damaged, nothing is told
    // and the purchase is not counted again.
    KillAndRestart();
    EXPECT_FALSE(RunUntil(noticeShown, 3));
    EXPECT_EQ(UserProperty::Vip(), 1);
    EXPECT_EQ(kivra::UserStore::Ins()->TotalBuy(), 1);
  }
}

TEST_F(StorageNotice, ALostSaveIsToldAsLostOnlyWhereTheCloudAndTheUnsentChangesDidNotGiveItBack) {
  const auto noticeShown = [] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); };
  const auto cash = [] { return kivra::UserCurrency::Get("Cash"); };
  const std::string_view profile = kivra::UserData::kName, wallet = kivra::UserCurrency::kName,
                         statistics = TrackingData::kName, unsent = kivra::remotedata::CloudOutbox::kName;
  struct Case {
    const char* profile;
    std::vector<std::string_view> damaged;
    /// The money and the cash after the start, where the cloud last saw 600,000 and 300 of them and the rest waits
    /// unsent; none for the cash that a new player starts with.
    float money;
    std::optional<double> cash;
    /// Each line of the notice, in order; none where no notice is to be shown.
    std::vector<std::string> lost;
  };
  // Cash goes from 300 to 350 and money from 600,000 to 670,450 before the files are harmed. In
  // Release a lost profile means money 0, while the untouched wallet keeps 350. Online the same
  // loss still ends at 670,450, from the cloud and the unsent changes together. Once the unsent
  // changes are damaged too, just the 600,000 and 300 that the cloud had seen remain.
  const Case cases[] = {
      {"Release", {profile}, 0, 350, {"your money, VIP and profile"}},
      {"Online", {profile}, 670'450, 350, {"your sound and vibration settings"}},
      {"Online", {wallet}, 670'450, 350, {}},
      {"Release", {wallet, statistics}, 670'450, std::nullopt, {"your cash and coins", "your play statistics"}},
      {"Online", {wallet, statistics}, 670'450, 350, {"your play statistics"}},
      // The changes that had not reached the cloud are lost with their save, and told.
      {"Online",
       {profile, wallet, unsent},
       600'000,
       300,
       {"your sound and vibration settings", "changes not yet sent to your account"}},
  };
  // Taken before the loop because options.dataFolder is reassigned in it; reading it there would
  // nest each case's folder inside the last one's.
  const fs::path root = options.dataFolder;
  for (const Case& each : cases) {
    // Profile and damaged documents together differ from case to case, so each gets a data folder
    // and a cloud folder of its own, with no saves from another case.
    const std::string name = fmt::format("{} {}", each.profile, fmt::join(each.damaged, " "));
    SCOPED_TRACE(name);
    game.profile = each.profile;
    options.dataFolder = root / name;
    game.cloudFolder = root / (name + " cloud");
    // The profile and the folders are set before this, so that the game starts with them.
    Restart();
    ASSERT_FALSE(RunUntil(noticeShown, 3));
    // Read before the wallet is touched: this is the amount expected where a case names no cash,
    // because a lost wallet starts again from it.
    const double newPlayersCash = cash()->Value();
    UserProperty::Money.Set(600'000);
    // AddValue takes a difference, so whatever the new player holds is subtracted to land on
    // exactly 300: from 100 it would add 200.
    cash()->AddValue(300 - cash()->Value(), /*forceSave=*/true);
    // Gives the first amounts time to reach the cloud. Going offline has to wait for that, and the
    // second amounts have to come after it, so that they alone stay unsent.
    Seconds(2);
    if (game.profile == "Online") GoOffline();
    UserProperty::Money.Set(670'450);
    cash()->AddValue(50, /*forceSave=*/true);
    // Everything is on disk before the damage, so a loss comes from the damaged documents and not
    // from a value that was never saved.
    LocalData::Ins()->SaveAll(/*forced=*/true);
    for (const std::string_view document : each.damaged) DamageBothCopies(document);

    KillAndRestart();
    const double cashAfter = each.cash.value_or(newPlayersCash);
    EXPECT_EQ(UserProperty::Money(), each.money);
    EXPECT_EQ(cash()->Value(), cashAfter);
    if (game.profile == "Online") {
      // Counted once there.
      Seconds(2);
      const Json stored = Use<local::LocalDocumentStore>().Read({"Users", kivra::UserData::UserId()});
      // The cloud must agree with the game after the start. Had the unsent 50 been added twice,
      // the cash there would be 400 and not 350.
      EXPECT_EQ(stored["Stats"][std::to_string(UserProperty::kMoney)].AsDouble(), each.money);
      EXPECT_EQ(stored["Currencies"][std::to_string(cash()->Id())].AsDouble(), cashAfter);
    }
    // Where all of it was given back, silence is the right result, so the full wait has to pass
    // without a notice.
    if (each.lost.empty()) {
      EXPECT_FALSE(RunUntil(noticeShown, 5));
      continue;
    }
    ASSERT_TRUE(RunUntil(noticeShown, 5));
    EXPECT_NE(NoticeText().find(ToldLost(each.lost)), std::string::npos) << NoticeText();
    Press("StorageNotice/Panel/Close");
  }
}

TEST_F(StorageNotice, APurchaseRecordATutorialAndTheInvitesAreToldAsLostOnlyForWhatTheCloudDidNotGiveBack) {
  constexpr int kTutorial = 1;
  const auto noticeShown = [] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); };
  // The same three documents are lost in both cases; the profile alone decides how much comes
  // back.
  const std::vector<std::string_view> damaged = {kivra::UserStore::kName, kivra::UserTutorial::kName,
                                                 kivra::UserSocialData::kName};
  struct Case {
    const char* profile;
    std::vector<std::string> lost;
  };
  // Online the first two lines are narrower than in Release: the purchase count and the finished
  // tutorial return from the cloud, so just the parts it does not hold are named.
  const Case cases[] = {
      {"Release", {"your record of purchases", "your tutorial", "your leaderboard"}},
      // The invites are not merged in from the cloud, so it gives nothing of them back.
      {"Online",
       {"the offers bought on this device", "the step reached in a tutorial not yet finished", "your leaderboard"}},
  };
  const fs::path root = options.dataFolder;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.profile);
    game.profile = each.profile;
    options.dataFolder = root / each.profile;
    game.cloudFolder = root / (std::string(each.profile) + " cloud");
    Restart();
    ASSERT_FALSE(RunUntil(noticeShown, 3));
    for (const char* button : {"PlayiqVIP", "BuyVip", "PurchaseBuy"}) Press(button);
    ASSERT_TRUE(RunUntil([] { return !Popups::AnyVisible(); }));
    // Leaves a finished tutorial and three invites behind, so that a value given back can be told
    // from a fresh one.
    kivra::UserTutorial::Ins()->OnTutorialEnd(kTutorial);
    kivra::UserSocialData::SetInviteCount(3);
    Seconds(2);
    LocalData::Ins()->SaveAll(/*forced=*/true);
    for (const std::string_view document : damaged) DamageBothCopies(document);

    KillAndRestart();
    const bool online = game.profile == "Online";
    // What is not told as lost is there, and counted once.
    EXPECT_EQ(kivra::UserStore::Ins()->TotalBuy(), 1);
    // The finished tutorial comes back from the cloud alone, so in Release it counts as not
    // played. The invites fall from 3 to 0 either way.
    EXPECT_EQ(kivra::UserTutorial::Ins()->IsTutorialPlayed(kTutorial), online);
    EXPECT_EQ(kivra::UserSocialData::InviteCount(), 0);
    if (online) {
      Seconds(2);
      // Checks the cloud's own count: restoring the purchase after the start must not report it a
      // second time.
      EXPECT_EQ(Use<local::LocalDocumentStore>().Read({"Users", kivra::UserData::UserId()})["TotalPurchase"], Json(1));
    }
    ASSERT_TRUE(RunUntil(noticeShown, 5));
    EXPECT_NE(NoticeText().find(ToldLost(each.lost)), std::string::npos) << NoticeText();
    Press("StorageNotice/Panel/Close");
  }
}

TEST_F(StorageNotice, ASaveLeftInADamagedJournalIsToldAndTheNewestReadableOneIsRead) {
  const auto noticeShown = [] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); };
  const fs::path statistics = SaveStore::PathOf(LocalData::EncodeString(TrackingData::kName));
  const fs::path journal = options.dataFolder / "saves" / "journal";
  struct Case {
    const char* journal;
    // Changes the journal's text in place; the case with a whole journal leaves it as it is.
    std::function<void(std::string&)> damage;
    float money;
    bool told;
  };
  // The joint save held 300 and the profile's own file still has 200. A whole journal is carried
  // out at the next start and gives 300; half of one cannot be, so the 200 is used and the notice
  // warns of missing changes.
  const Case cases[] = {
      {"whole", [](std::string&) {}, 300, false},
      {"cut in half", [](std::string& text) { text.resize(text.size() / 2); }, 200, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.journal);
    // Sets the starting point anew for each case, since the one before may have left 300.
    UserProperty::Money.Set(200);
    kivra::UserData::Ins()->Save();
    // The statistics, written first, cannot be, so the joint save is left in its journal when the game is killed.
    fs::remove(statistics);
    fs::create_directories(statistics / "in the way");
    // The saves inside belong together: when the first cannot be written, the new profile stays in
    // the journal too instead of reaching its own file.
    LocalData::SaveTogether([] {
      TrackingData::Ins()->Save();
      UserProperty::Money.Set(300);
      kivra::UserData::Ins()->Save();
    });
    EXPECT_TRUE(TakeError("could not save"));
    // Without a journal left over there would be nothing to damage or to recover from, so the test
    // stops here.
    ASSERT_TRUE(fs::exists(journal));
    std::string text = Files::Read(journal);
    each.damage(text);
    Files::WriteAtomically(journal, text);
    // Clears the way, so that at the next start the blocked statistics no longer stand between the
    // journal and the files.
    fs::remove_all(statistics);

    KillAndRestart();
    EXPECT_EQ(UserProperty::Money(), each.money);
    ASSERT_EQ(RunUntil(noticeShown, 5), each.told);
    if (each.told) {
      EXPECT_NE(NoticeText().find("The latest changes to it may be missing:\n- your money, VIP and profile"),
                std::string::npos)
          << NoticeText();
      Press("StorageNotice/Panel/Close");
    }
    // What the first start settled must hold: the same money, and no second word about the
    // journal.
    KillAndRestart();
    EXPECT_EQ(UserProperty::Money(), each.money);
    EXPECT_FALSE(RunUntil(noticeShown, 3));
  }
}

TEST_F(StorageNotice, AMissingSaveIsReadFromItsCopyAndANewPlayerIsToldNothing) {
  const auto noticeShown = [] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); };
  // Both helpers return a step to run later, because the table is built before the files it is
  // about have been saved.
  const auto remove = [](SaveStore::Copy copy) { return [copy] { fs::remove(ProfileFile(copy)); }; };
  const auto damage = [](SaveStore::Copy copy) {
    return [copy] { DataFolder::Write(ProfileFile(copy), "not a save"); };
  };
  struct Case {
    const char* what;
    std::vector<std::function<void()>> before;
    float money;
    /// Empty when nothing is to be said.
    const char* notice;
  };
  // A missing file with a good copy gives the 500 of the save before. A missing file with a
  // damaged copy is a loss and is told. With neither file there is no trace of a player, which
  // looks the same as a first start, so nothing is said.
  const Case cases[] = {
      {"the file missing, its copy good",
       {remove(SaveStore::Copy::Latest)},
       500,
       "the copy kept from the save before was used. The latest changes to it may be missing:\n- your money"},
      {"the file missing, its copy damaged",
       {remove(SaveStore::Copy::Latest), damage(SaveStore::Copy::Previous)},
       0,
       "started afresh. This is lost:\n- your money"},
      {"neither", {remove(SaveStore::Copy::Latest), remove(SaveStore::Copy::Previous)}, 0, ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    for (const float money : {500.f, 700.f}) {
      UserProperty::Money.Set(money);
      kivra::UserData::Ins()->Save();
    }
    // A start with both files intact must read 700; this shows that the amounts further down come
    // from the harm and not from the saving.
    KillAndRestart();
    EXPECT_EQ(UserProperty::Money(), 700);
    for (const auto& change : each.before) change();
    KillAndRestart();
    EXPECT_EQ(UserProperty::Money(), each.money);
    if (*each.notice == '\0') {
      EXPECT_FALSE(RunUntil(noticeShown, 5));
    } else {
      ASSERT_TRUE(RunUntil(noticeShown, 5));
      EXPECT_NE(NoticeText().find(each.notice), std::string::npos) << NoticeText();
      Press("StorageNotice/Panel/Close");
    }
    // The recovered amount must also outlast some play and one more start, again without a notice.
    Seconds(21);
    KillAndRestart();
    EXPECT_EQ(UserProperty::Money(), each.money);
    EXPECT_FALSE(RunUntil(noticeShown, 5));
  }
}

}  // namespace
