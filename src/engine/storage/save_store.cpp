#include "engine/storage/save_store.h"

#include <fmt/format.h>

#include <optional>

#include "engine/app/application.h"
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

}  // namespace

fs::path PathOf(std::string_view key) { return Folder() / FileName(key); }

bool Exists(std::string_view key) {
  std::error_code error;
  return fs::exists(PathOf(key), error);
}

void Save(std::string_view key, std::string_view bytes, std::string_view password) {
  DataFolder::Write(PathOf(key), Pack(key, bytes, password));
}

std::string Load(std::string_view key, std::string_view password) {
  const fs::path file = PathOf(key);
  std::optional<std::string> bytes = Unpack(key, Files::Read(file), password);
  if (!bytes) throw StorageError(fmt::format("{} is damaged, or was saved with another password", file.string()));
  return std::move(*bytes);
}

void Delete(std::string_view key) { DataFolder::Remove(PathOf(key)); }

void DeleteAll() { DataFolder::Remove(Folder()); }

fs::path BackUp(std::string_view key) {
  return Application::Current().IsAbandoned() ? fs::path() : Files::BackUp(PathOf(key));
}

}  // namespace engine::SaveStore
