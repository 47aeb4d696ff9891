#pragma once

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/prelude.h"

namespace local {

/// What a stand-in has received: one JSON line an entry in "journals/<name>.jsonl" of the data folder, and in memory
/// the order of the latest names and the values of the latest entry of each name. A full file becomes
/// "<name>.old.jsonl". Made on the main thread; any thread may use it. The lines are written on a thread of the
/// journal's own, in the order of the entries, so that an entry costs its sender no file's work.
class Journal {
 public:
  static constexpr std::size_t kMaxFileBytes = 512 << 10;

  /// The values under `secretKeys` stay out of the file.
  explicit Journal(const std::string& name, std::vector<std::string> secretKeys = {});
  /// Once every entry is written.
  ~Journal();

  void Append(DateTime utc, const std::string& name, Json::Map values = {});

  /// The latest of this run, oldest first.
  std::vector<std::string> Names() const;
  /// Of this run.
  int Count(std::string_view name) const;
  /// The values of the latest entry of that name; null when there is none.
  Json Last(std::string_view name) const;
  /// Once every entry appended so far is in it.
  const std::filesystem::path& File() const;

 private:
  /// What the entries of one name have left in memory: a long session sends the same few names again and again.
  struct Kind {
    std::string name;
    int count = 0;
    Json last;
  };

  void Write();
  void WriteLine(const std::string& line);

  const std::filesystem::path path;
  const std::vector<std::string> secretKeys;
  mutable std::mutex mutex;
  std::vector<Kind> kinds;
  /// Indices into `kinds`.
  std::vector<int> order;
  /// The entries for the file that the writer has yet to take, each a whole line's document.
  std::vector<Json> unwritten;
  /// Those appended, and those of them written.
  std::size_t appended = 0;
  std::size_t written = 0;
  bool closing = false;
  /// Wakes the writer with new entries or the close, and the readers of the file once the writer has caught up.
  mutable std::condition_variable changed;

  // The writer's own.
  std::ofstream file;
  /// What the file holds, counted as it is written: asking the stream would ask the system at every line.
  std::size_t fileBytes = 0;
  /// Works on this object, which its mutex keeps from being copied or moved.
  std::thread writer;
};

/// A journal's form of names and values.
template <class Pairs>
Json::Map ToValues(const Pairs& pairs) {
  Json::Map values;
  for (const auto& [key, value] : pairs) values[key] = value;
  return values;
}

}  // namespace local
