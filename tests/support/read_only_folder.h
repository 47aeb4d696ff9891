/*
 * Takes the write bits off a folder and the folders below it, and adds the immutable flag where
 * the process can still write. The constructor lists the folders first, and the destructor walks
 * the same list to lift the flags and give the owner's write bit back.
 */
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

/// While it lives, nothing can be written in a folder or the folders in it: not even by root, whom modes do not stop.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& top) {
    folders.push_back(top);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
      if (entry.is_directory()) folders.push_back(entry.path());
    }
    for (const std::filesystem::path& folder : folders) {
      std::filesystem::permissions(folder,
                                   std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                       std::filesystem::perms::others_write,
                                   std::filesystem::perm_options::remove);
      if (access(folder.c_str(), W_OK) == 0) SetImmutable(folder, true);
    }
  }
  ~ReadOnlyFolder() {
    for (const std::filesystem::path& folder : folders) {
      // The flag goes first, since an immutable folder refuses a change of mode.
      SetImmutable(folder, false);
      std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
  }

  // Asks about the top folder only. False for root where the file system takes no such flag,
  // because SetImmutable passes over a failed ioctl.
  bool Holds() const { return access(folders.front().c_str(), W_OK) != 0; }

 private:
  static void SetImmutable(const std::filesystem::path& folder, bool immutable) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
      // Changes one bit of what was read, so the folder's other flags stay.
      flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
    }
    if (descriptor >= 0) close(descriptor);
  }

  std::vector<std::filesystem::path> folders;
};
