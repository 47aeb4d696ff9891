#include "engine/storage/files.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/descriptor.h"

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::string Why(std::error_code error) {
  // What the system says, "Too many levels of symbolic links", is no help here.
  return error.value() == ELOOP ? "it is a symbolic link, which is not followed" : error.message();
}

[[noreturn]] void Fail(std::string_view verb, const fs::path& file, std::error_code error) {
  throw StorageError(fmt::format("Cannot {} {}: {}", verb, Shown(file), Why(error)));
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : "."; }

/// Always the same name, so that the next write clears up after a crash.
fs::path DraftOf(const fs::path& file) { return file.string() + ".tmp"; }

/// Why what lies there is not the player's own, or nothing.
std::string Stranger(const struct stat& status, Others others) {
  if (S_ISLNK(status.st_mode)) return "is a symbolic link, which is not followed";
  // The system's own files are trusted as the player's: nobody else could have made them.
  if (status.st_uid != geteuid() && status.st_uid != 0) return "belongs to another user";
  if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return "is not a file";
  if (others == Others::MayNot && (status.st_mode & kOthers) != 0) return "could have been opened by other users";
  return {};
}

/// Calls `place` with "<path>.bak", "<path>.2.bak" and so on until it answers true; it answers false where the name is
/// taken. Answers the name.
fs::path PlaceBeside(const fs::path& path, const std::function<bool(const fs::path&)>& place) {
  for (int number = 1;; ++number) {
    fs::path beside = number == 1 ? path.string() + ".bak" : fmt::format("{}.{}.bak", path.string(), number);
    if (place(beside)) return beside;
  }
}

std::error_code WriteWhole(const fs::path& file, std::string_view bytes, Survives survives) {
  // A file left by a crash goes first: the new one is never opened through anything that was there.
  if (unlink(file.c_str()) != 0 && errno != ENOENT) return LastError();
  const Descriptor out(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (!out) return LastError();
  while (!bytes.empty()) {
    const ssize_t written = write(out.Number(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(written);
  }
  if (survives == Survives::PowerCut && fdatasync(out.Number()) != 0) return LastError();
  return {};
}

/// The draft of `file` with all of `bytes`, or nothing of it. What is not the player's at either name goes aside first.
void WriteDraft(const fs::path& file, std::string_view bytes, Survives survives) {
  if (struct stat status{}; stat(FolderOf(file).c_str(), &status) != 0) MakeFolder(FolderOf(file));
  const fs::path draft = DraftOf(file);
  SetAsideUnlessOwn(file);
  SetAsideUnlessOwn(draft);
  if (const std::error_code error = WriteWhole(draft, bytes, survives)) {
    unlink(draft.c_str());
    Fail("write", file, error);
  }
}

void PutDraftInPlace(const fs::path& file) {
  const fs::path draft = DraftOf(file);
  if (rename(draft.c_str(), file.c_str()) != 0) {
    const std::error_code error = LastError();
    unlink(draft.c_str());
    Fail("write", file, error);
  }
}

/// Makes a new name last. Some file systems cannot, which is no reason to fail a write that has happened.
void SyncFolder(const fs::path& folder) {
  if (const Descriptor handle(folder, O_RDONLY | O_DIRECTORY); handle) fsync(handle.Number());
}

}  // namespace

std::string Read(const fs::path& file, Links links) {
  // Not held up by a pipe in the file's place.
  const Descriptor in(file, O_RDONLY | (links == Links::Refuse ? O_NOFOLLOW | O_NONBLOCK : 0));
  if (!in) Fail("read", file, LastError());
  if (struct stat status{}; links == Links::Refuse && fstat(in.Number(), &status) == 0) {
    if (const std::string stranger = Stranger(status, Others::MayOpen); !stranger.empty() || S_ISDIR(status.st_mode)) {
      throw StorageError(
          fmt::format("Cannot read {}: it {}", Shown(file), stranger.empty() ? "is a folder" : stranger));
    }
  }
  std::string bytes;
  std::array<char, 1 << 16> block;
  while (const ssize_t count = read(in.Number(), block.data(), block.size())) {
    if (count < 0 && errno != EINTR) Fail("read", file, LastError());
    if (count > 0) bytes.append(block.data(), count);
  }
  return bytes;
}

std::string Shown(const fs::path& path) {
  constexpr std::string_view kReached = "/proc/self/fd/";
  const std::string& text = path.native();
  if (!text.starts_with(kReached)) return text;
  const std::size_t end = text.find('/', kReached.size());
  std::array<char, 4096> folder;
  const ssize_t size = readlink(text.substr(0, end).c_str(), folder.data(), folder.size());
  if (size <= 0) return text;
  return std::string(folder.data(), size) + (end == std::string::npos ? "" : text.substr(end));
}

void WriteAtomically(const fs::path& file, std::string_view bytes, Survives survives) {
  WriteDraft(file, bytes, survives);
  PutDraftInPlace(file);
  if (survives == Survives::PowerCut) SyncFolder(FolderOf(file));
}

std::string WriteKeepingCopy(const fs::path& file, std::string_view bytes, const fs::path& copy, Survives survives) {
  WriteDraft(file, bytes, survives);
  std::string trouble;
  try {
    SetAsideUnlessOwn(copy);
  } catch (const StorageError&) {
    // Then it is replaced, never followed.
  }
  struct stat status{};
  const fs::path draft = DraftOf(file);
  if (lstat(file.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
    // Nothing to keep; or a folder in the way, which fails the write.
    PutDraftInPlace(file);
  } else if (renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0) {
    // One step: the file has its new content, and the draft's name holds what it held.
    if (rename(draft.c_str(), copy.c_str()) != 0) {
      trouble = fmt::format("Cannot keep a copy of {} as {}: {}", Shown(file), Shown(copy), Why(LastError()));
      unlink(draft.c_str());
    }
  } else {
    // This file system cannot swap two names, so the copy is written as a file of its own.
    try {
      WriteAtomically(copy, Read(file, Links::Refuse), survives);
    } catch (const StorageError& error) {
      trouble = error.what();
    }
    PutDraftInPlace(file);
  }
  if (survives == Survives::PowerCut) SyncFolder(FolderOf(file));
  return trouble;
}

void Move(const fs::path& from, const fs::path& to, Survives survives) {
  if (rename(from.c_str(), to.c_str()) != 0) Fail("move", from, LastError());
  if (survives == Survives::PowerCut) {
    SyncFolder(FolderOf(to));
    if (FolderOf(to) != FolderOf(from)) SyncFolder(FolderOf(from));
  }
}

void MakeFolder(const fs::path& folder) {
  struct stat status{};
  if (const fs::path above = folder.parent_path(); above != folder && stat(above.c_str(), &status) != 0) {
    MakeFolder(above);
  }
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("make the folder", folder, LastError());
}

void MakeOwnerOnly(const fs::path& file) {
  SetAsideUnlessOwn(file);
  const Descriptor handle(file, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK);
  struct stat status{};
  if (!handle || fstat(handle.Number(), &status) != 0) Fail("open", file, LastError());
  if (const std::string stranger = Stranger(status, Others::MayOpen); !stranger.empty()) {
    throw StorageError(fmt::format("Cannot use {}: it {}", Shown(file), stranger));
  }
  if ((status.st_mode & kOthers) != 0 && fchmod(handle.Number(), status.st_mode & ~kOthers) != 0) {
    Fail("protect", file, LastError());
  }
}

fs::path SetAside(const fs::path& path) {
  return PlaceBeside(path, [&](const fs::path& aside) {
    if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL) Fail("set aside", path, LastError());
    // This file system cannot refuse to replace, so the name is looked at first.
    if (struct stat status{}; lstat(aside.c_str(), &status) == 0) return false;
    if (rename(path.c_str(), aside.c_str()) != 0) Fail("set aside", path, LastError());
    return true;
  });
}

fs::path SetAsideUnlessOwn(const fs::path& path, Others others) {
  struct stat status{};
  if (lstat(path.c_str(), &status) != 0) return {};
  const std::string stranger = Stranger(status, others);
  if (stranger.empty()) return {};
  fs::path aside = SetAside(path);
  Log::Warning("{} {}, so it is kept as {}", Shown(path), stranger, Shown(aside));
  return aside;
}

fs::path BackUp(const fs::path& file) {
  if (fs::path aside = SetAsideUnlessOwn(file); !aside.empty()) return aside;
  return PlaceBeside(file, [&](const fs::path& backup) {
    // Files are only ever replaced, so a second name keeps the content, even on a full disk or without leave to read
    // it.
    if (link(file.c_str(), backup.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    WriteAtomically(backup, Read(file, Links::Refuse));
    return true;
  });
}

}  // namespace engine::Files
