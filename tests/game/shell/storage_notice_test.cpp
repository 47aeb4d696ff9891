#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "engine/storage/data_folder.h"
#include "engine/storage/save_store.h"
#include "game/shell/dialogs/storage_notice_popup.h"
#include "game/shell/shell_test.h"
#include "playerdata/local_data.h"
#include "playerdata/user_currency.h"

namespace {

namespace fs = std::filesystem;
using kivra::LocalData;
using StorageNotice = ShellTest;

/// While it lives, nothing can be written in a folder or the folders in it: not even by root, whom modes do not stop.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& top) {
    folders.push_back(top);
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      if (entry.is_directory()) folders.push_back(entry.path());
    }
    for (const fs::path& folder : folders) {
      fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      if (access(folder.c_str(), W_OK) == 0) SetImmutable(folder, true);
    }
  }
  ~ReadOnlyFolder() {
    for (const fs::path& folder : folders) {
      SetImmutable(folder, false);
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    }
  }

  bool Holds() const { return access(folders.front().c_str(), W_OK) != 0; }

 private:
  static void SetImmutable(const fs::path& folder, bool immutable) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
    }
    if (descriptor >= 0) close(descriptor);
  }

  std::vector<fs::path> folders;
};

fs::path WalletFile() { return SaveStore::PathOf(LocalData::EncodeString(kivra::UserCurrency::kName)); }

TEST_F(StorageNotice, EachCauseOfLostProgressIsShownOncePerRun) {
  std::optional<ReadOnlyFolder> readOnly;
  struct Case {
    const char* cause;
    /// Before the game starts again.
    std::function<void()> before;
    /// Once it has.
    std::function<void()> after;
    const char* notice;
    const char* notShown;
    bool failsToSave;
  };
  const Case cases[] = {
      {"a damaged save", [] { DataFolder::Write(WalletFile(), "not a save"); }, [] {}, "could not be read", "folder",
       false},
      {"a read-only folder", [&] { readOnly.emplace(options.dataFolder); }, [] {}, "data folder cannot be written",
       "disk", true},
      {"a failed write", [] {},
       [] {
         fs::remove(WalletFile());
         fs::create_directories(WalletFile() / "in the way");
         LocalData::Ins()->SaveAll(/*forced=*/true);
       },
       "disk is full", "read", true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.cause);
    each.before();
    if (readOnly && !readOnly->Holds()) GTEST_SKIP() << "This folder cannot be made read-only here";
    KillAndRestart();
    each.after();

    ASSERT_TRUE(RunUntil([] { return !!Popups::FindVisible(StorageNoticePopup::kPopupName); }));
    const std::string& shown =
        Popups::FindVisible(StorageNoticePopup::kPopupName)->node->Get<StorageNoticePopup>()->message->GetText();
    EXPECT_NE(shown.find(each.notice), std::string::npos) << shown;
    EXPECT_EQ(shown.find(each.notShown), std::string::npos) << shown;
    Press("StorageNotice/Panel/Close");
    EXPECT_FALSE(Popups::AnyVisible());

    LocalData::Ins()->SaveAll(/*forced=*/true);
    Seconds(1);
    EXPECT_FALSE(Popups::AnyVisible());
    EXPECT_EQ(TakeError("could not save"), each.failsToSave);

    readOnly.reset();
    fs::remove_all(WalletFile());
  }
}

}  // namespace
