#include "engine/storage/files.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "engine/storage/descriptor.h"

namespace engine::Files {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return {errno, std::generic_category()}; }

[[noreturn]] void Fail(std::string_view verb, const fs::path& file, std::error_code error) {
  throw StorageError(fmt::format("Cannot {} {}: {}", verb, file.string(), error.message()));
}

std::error_code WriteWhole(const fs::path& file, std::string_view bytes, Survives survives) {
  const Descriptor out(file, O_WRONLY | O_CREAT | O_TRUNC);
  if (!out) return LastError();
  while (!bytes.empty()) {
    const ssize_t written = write(out.Number(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(written);
  }
  if (survives == Survives::PowerCut && fdatasync(out.Number()) != 0) return LastError();
  return {};
}

/// Makes a new name last. Some file systems cannot, which is no reason to fail a write that has happened.
void SyncFolder(const fs::path& folder) {
  if (const Descriptor handle(folder, O_RDONLY | O_DIRECTORY); handle) fsync(handle.Number());
}

/// Files are only ever replaced, so a second name keeps the content, even on a full disk or without leave to read it.
void Duplicate(const fs::path& file, const fs::path& copy) {
  std::error_code error;
  fs::create_hard_link(file, copy, error);
  if (error) WriteAtomically(copy, Read(file));
}

}  // namespace

std::string Read(const fs::path& file) {
  const Descriptor in(file, O_RDONLY);
  if (!in) Fail("read", file, LastError());
  std::string bytes;
  std::array<char, 1 << 16> block;
  while (const ssize_t count = read(in.Number(), block.data(), block.size())) {
    if (count < 0 && errno != EINTR) Fail("read", file, LastError());
    if (count > 0) bytes.append(block.data(), count);
  }
  return bytes;
}

void WriteAtomically(const fs::path& file, std::string_view bytes, Survives survives) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // Always the same name, so that the next write clears up after a crash.
  const fs::path draft = file.string() + ".tmp";
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error) error = WriteWhole(draft, bytes, survives);
  if (!error) fs::rename(draft, file, error);
  if (error) {
    unlink(draft.c_str());
    Fail("write", file, error);
  }
  if (survives == Survives::PowerCut) SyncFolder(folder);
}

void MakeOwnerOnly(const fs::path& file) {
  constexpr mode_t kOthers = S_IRWXG | S_IRWXO;
  const Descriptor handle(file, O_RDONLY | O_CREAT);
  struct stat status{};
  if (!handle || fstat(handle.Number(), &status) != 0) Fail("open", file, LastError());
  if ((status.st_mode & kOthers) != 0 && fchmod(handle.Number(), status.st_mode & ~kOthers) != 0) {
    Fail("protect", file, LastError());
  }
}

fs::path BackUp(const fs::path& file) {
  std::error_code error;
  fs::path backup = file.string() + ".bak";
  for (int number = 2; fs::exists(backup, error); ++number) backup = fmt::format("{}.{}.bak", file.string(), number);
  Duplicate(file, backup);
  return backup;
}

void KeepCopy(const fs::path& file, const fs::path& copy) {
  std::error_code error;
  if (!fs::exists(file, error)) return;
  const fs::path draft = copy.string() + ".tmp";
  fs::remove(draft, error);
  Duplicate(file, draft);
  fs::rename(draft, copy, error);
  if (error) Fail("keep a copy of", file, error);
}

}  // namespace engine::Files
