#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"

namespace local {

/// What a stand-in has received: the latest entries in memory, and one JSON line each in "journals/<name>.jsonl" of
/// the data folder. A full file becomes "<name>.old.jsonl". Made on the main thread; any thread may use it.
class Journal {
 public:
  struct Entry {
    std::string name;
    Json values;
  };

  static constexpr std::size_t kMaxFileBytes = 512 << 10;

  /// The values under `secretKeys` stay out of the file.
  explicit Journal(const std::string& name, std::vector<std::string> secretKeys = {});

  void Append(DateTime utc, const std::string& name, Json::Map values = {});

  /// Of this run, oldest first.
  std::vector<std::string> Names() const;
  int Count(std::string_view name) const;
  /// The values of the latest entry of that name; null when there is none.
  Json Last(std::string_view name) const;
  const std::filesystem::path& File() const { return path; }

 private:
  void WriteLine(const std::string& line);

  const std::filesystem::path path;
  const std::vector<std::string> secretKeys;
  mutable std::mutex mutex;
  std::vector<Entry> entries;
  std::ofstream file;
};

/// A journal's form of names and values.
template <class Pairs>
Json::Map ToValues(const Pairs& pairs) {
  Json::Map values;
  for (const auto& [key, value] : pairs) values[key] = value;
  return values;
}

}  // namespace local
