#include "engine/storage/save_store.h"

#include <fmt/format.h>

#include <optional>
#include <set>

#include "engine/app/application.h"
#include "engine/base/services.h"
#include "engine/data/archive.h"
#include "engine/data/crypto.h"
#include "engine/storage/data_folder.h"
#include "engine/text/strings.h"

namespace engine::SaveStore {
namespace {

namespace fs = std::filesystem;

// A file begins with one of these, which also name the version of its form.
constexpr std::string_view kEncryptedMark = "QSE1";
constexpr std::string_view kPlainMark = "QSP1";

constexpr std::size_t kDigestSize = 32;
/// Leaves room for a digest and the endings within the 255 bytes of a file name.
constexpr std::size_t kLongestName = 160;

fs::path Folder() { return DataFolder::Path() / "saves"; }

/// Different keys give different names, and none holds a "/".
std::string FileName(std::string_view key) {
  std::string name = Strings::PercentEncode(key);
  if (name.size() > kLongestName) name = name.substr(0, kLongestName) + Crypto::ToHex(Crypto::Sha256(key));
  return name + ".sav";
}

// Both forms cover the key too, so that one record's file cannot pass for another's.
std::string Checksum(std::string_view key, std::string_view bytes) {
  return Crypto::Sha256(Crypto::Sha256(key).append(bytes));
}

std::string Pack(std::string_view key, std::string_view bytes, std::string_view password) {
  if (password.empty()) return fmt::format("{}{}{}", kPlainMark, Checksum(key, bytes), bytes);
  return fmt::format("{}{}", kEncryptedMark, Crypto::Encrypt(bytes, password, key));
}

std::optional<std::string> Unpack(std::string_view key, std::string_view packed, std::string_view password) {
  const std::string_view mark = password.empty() ? kPlainMark : kEncryptedMark;
  if (!packed.starts_with(mark)) return std::nullopt;
  packed.remove_prefix(mark.size());
  if (!password.empty()) return Crypto::Decrypt(packed, password, key);

  if (packed.size() < kDigestSize) return std::nullopt;
  const std::string_view bytes = packed.substr(kDigestSize);
  if (!packed.starts_with(Checksum(key, bytes))) return std::nullopt;
  return std::string(bytes);
}

// Saves that belong together go into one journal file first. While it is there it counts for the records that it holds,
// and the next change writes them out.

/// Packed records in Base64, by key.
using Journal = OrderedMap<std::string, std::string>;

/// Set while `SaveTogether` runs.
AppLocal<std::optional<Journal>> heldBack;
/// Records whose file was found damaged in this run: no copy to keep.
AppLocal<std::set<std::string, std::less<>>> damaged;

fs::path JournalFile() { return Folder() / "journal"; }

bool FileExists(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error);
}

Journal ReadJournal() {
  if (!FileExists(JournalFile())) return {};
  try {
    return Archive::Read<Journal>(Json::Parse(DataFolder::Read(JournalFile())));
  } catch (const std::exception& error) {
    Log::Warning("{} cannot be read and is passed over: {}", JournalFile().string(), error.what());
    return {};
  }
}

/// The packed record, if it has yet to reach its own file.
std::optional<std::string> FindUnwritten(std::string_view key) {
  std::string entry = *heldBack ? (*heldBack)->ValueOr(key) : "";
  if (entry.empty()) entry = ReadJournal().ValueOr(key);
  return entry.empty() ? std::nullopt : Crypto::FromBase64(entry);
}

void Write(std::string_view key, std::string_view packed) {
  if (const auto found = damaged->find(key); found != damaged->end()) {
    DataFolder::Write(PathOf(key), packed);
    damaged->erase(found);
  } else if (const std::string trouble = DataFolder::WriteKeepingCopy(PathOf(key), packed, PathOf(key, Copy::Previous));
             !trouble.empty()) {
    Log::Warning("{}, so the copy from the save before stays", trouble);
  }
}

void FinishJournal() {
  if (!FileExists(JournalFile())) return;
  for (const auto& [key, entry] : ReadJournal()) {
    if (const auto packed = Crypto::FromBase64(entry)) Write(key, *packed);
  }
  DataFolder::Remove(JournalFile());
}

}  // namespace

fs::path PathOf(std::string_view key, Copy copy) {
  const fs::path file = Folder() / FileName(key);
  return copy == Copy::Latest ? file : fs::path(file.string() + ".prev");
}

bool Exists(std::string_view key, Copy copy) {
  return FileExists(PathOf(key, copy)) || (copy == Copy::Latest && FindUnwritten(key));
}

void Save(std::string_view key, std::string_view bytes, std::string_view password) {
  const std::string packed = Pack(key, bytes, password);
  if (*heldBack) {
    (**heldBack)[std::string(key)] = Crypto::ToBase64(packed);
  } else {
    FinishJournal();
    Write(key, packed);
  }
}

void SaveTogether(const std::function<void()>& work) {
  if (*heldBack) return work();
  heldBack->emplace();
  try {
    work();
  } catch (...) {
    heldBack->reset();
    throw;
  }
  const Json journal = Archive::Write(*std::exchange(*heldBack, std::nullopt));
  FinishJournal();
  DataFolder::Write(JournalFile(), journal.Dump());
  FinishJournal();
}

std::string Load(std::string_view key, std::string_view password, Copy copy) {
  const fs::path file = PathOf(key, copy);
  try {
    const std::optional<std::string> unwritten = copy == Copy::Latest ? FindUnwritten(key) : std::nullopt;
    std::optional<std::string> bytes = Unpack(key, unwritten ? *unwritten : DataFolder::Read(file), password);
    if (!bytes) throw StorageError(fmt::format("{} is damaged, or was saved with another password", file.string()));
    return std::move(*bytes);
  } catch (const StorageError&) {
    if (copy == Copy::Latest) damaged->emplace(key);
    throw;
  }
}

void Delete(std::string_view key) {
  FinishJournal();
  if (*heldBack) (*heldBack)->erase(key);
  DataFolder::Remove(PathOf(key));
  DataFolder::Remove(PathOf(key, Copy::Previous));
}

void DeleteAll() { DataFolder::Remove(Folder()); }

fs::path BackUp(std::string_view key) {
  if (Application::Current().IsAbandoned()) return {};
  for (const Copy copy : {Copy::Latest, Copy::Previous}) {
    if (FileExists(PathOf(key, copy))) return Files::BackUp(PathOf(key, copy));
  }
  return {};
}

}  // namespace engine::SaveStore
