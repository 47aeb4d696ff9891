#include "engine/storage/save_store.h"

#include <fmt/format.h>

#include <optional>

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

// Saves that belong together go into one journal file first. Whoever finds it writes them out, before anything else.

/// Packed records in Base64, by key.
using Journal = OrderedMap<std::string, std::string>;

/// Set while `SaveTogether` runs.
AppLocal<std::optional<Journal>> heldBack;

fs::path JournalFile() { return Folder() / "journal"; }

const std::string* FindHeldBack(std::string_view key) { return *heldBack ? (*heldBack)->Find(key) : nullptr; }

std::string Decode(const std::string& entry) { return Crypto::FromBase64(entry).value_or(""); }

void FinishJournal() {
  std::error_code error;
  if (!fs::exists(JournalFile(), error)) return;
  try {
    for (const auto& [key, entry] : Archive::Read<Journal>(Json::Parse(Files::Read(JournalFile())))) {
      DataFolder::Write(PathOf(key), Decode(entry));
    }
  } catch (const DataError& damage) {
    Log::Warning("{} is damaged and is dropped: {}", JournalFile().string(), damage.what());
  }
  DataFolder::Remove(JournalFile());
}

}  // namespace

fs::path PathOf(std::string_view key) { return Folder() / FileName(key); }

bool Exists(std::string_view key) {
  Guarded({}, FinishJournal);
  std::error_code error;
  return FindHeldBack(key) || fs::exists(PathOf(key), error);
}

void Save(std::string_view key, std::string_view bytes, std::string_view password) {
  FinishJournal();
  const std::string packed = Pack(key, bytes, password);
  if (*heldBack) {
    (**heldBack)[std::string(key)] = Crypto::ToBase64(packed);
  } else {
    DataFolder::Write(PathOf(key), packed);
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
  DataFolder::Write(JournalFile(), Archive::Write(*std::exchange(*heldBack, std::nullopt)).Dump());
  FinishJournal();
}

std::string Load(std::string_view key, std::string_view password) {
  FinishJournal();
  const fs::path file = PathOf(key);
  const std::string* held = FindHeldBack(key);
  std::optional<std::string> bytes = Unpack(key, held ? Decode(*held) : Files::Read(file), password);
  if (!bytes) throw StorageError(fmt::format("{} is damaged, or was saved with another password", file.string()));
  return std::move(*bytes);
}

void Delete(std::string_view key) {
  FinishJournal();
  if (*heldBack) (*heldBack)->erase(key);
  DataFolder::Remove(PathOf(key));
}

void DeleteAll() { DataFolder::Remove(Folder()); }

fs::path BackUp(std::string_view key) {
  return Application::Current().IsAbandoned() ? fs::path() : Files::BackUp(PathOf(key));
}

}  // namespace engine::SaveStore
