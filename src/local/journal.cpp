/*
 * Keeps recent entries in memory and passes them to a writer thread for the file. Append updates
 * the counts and queues a document under the mutex; the writer takes the whole queue and writes it
 * with the mutex released. File waits until `written` has caught up with `appended`, and the
 * destructor joins the writer after it has emptied the queue.
 */
#include "local/journal.h"

#include <algorithm>

#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "local/device/call_record.h"

namespace local {

namespace fs = std::filesystem;

Journal::Journal(const std::string& name, std::vector<std::string> secretKeys)
    : path(DataFolder::Path() / "journals" / (name + ".jsonl")),
      secretKeys(std::move(secretKeys)),
      writer(&Journal::Write, this) {}

Journal::~Journal() {
  {
    const std::scoped_lock lock(mutex);
    closing = true;
  }
  changed.notify_all();
  writer.join();
}

void Journal::Append(DateTime utc, const std::string& name, Json::Map values) {
  const std::scoped_lock lock(mutex);
  auto kind = std::ranges::find(kinds, name, &Kind::name);
  // Kinds are only ever added at the end, so the indices in `order` stay valid.
  if (kind == kinds.end()) kind = kinds.insert(kind, {name});
  ++kind->count;
  // Copied before the secrets are replaced below: Last returns the real values, and only the file
  // gets "(withheld)".
  kind->last = values;
  Record(order, static_cast<int>(kind - kinds.begin()));
  for (const std::string& key : secretKeys) {
    if (Json* secret = values.Find(key)) *secret = "(withheld)";
  }
  unwritten.push_back(Json(Json::Map{{"time", utc}, {"name", name}, {"values", std::move(values)}}));
  ++appended;
  changed.notify_all();
}

const std::filesystem::path& Journal::File() const {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return written == appended; });
  return path;
}

void Journal::Write() {
  std::unique_lock lock(mutex);
  for (;;) {
    changed.wait(lock, [this] { return closing || !unwritten.empty(); });
    // Empty here means closing, so entries queued before the close are still written.
    if (unwritten.empty()) return;
    const std::vector<Json> taken = std::exchange(unwritten, {});
    lock.unlock();
    for (const Json& entry : taken) WriteLine(entry.Dump());
    lock.lock();
    // Lines that the disk refused count too; otherwise File would wait for them forever.
    written += taken.size();
    changed.notify_all();
  }
}

// A journal is a convenience: when the disk refuses, the line is lost without a word.
void Journal::WriteLine(const std::string& line) {
  std::error_code ignored;
  // Entries hold ids and money, so a file that cannot be kept from other users stays closed.
  const auto open = [&] {
    try {
      Files::MakeFolder(path.parent_path());
      Files::MakeOwnerOnly(path);
      file.open(path, std::ios::app | std::ios::ate);
      // Opening at the end makes tellp give the size of what earlier runs left.
      fileBytes = file ? static_cast<std::size_t>(file.tellp()) : 0;
    } catch (const StorageError&) {
    }
  };
  if (!file.is_open()) open();
  // With 524,000 bytes in the file, a line of 288 reaches the limit of 524,288 and starts a new
  // file first. The rename replaces an earlier old file.
  if (file && fileBytes + line.size() >= kMaxFileBytes) {
    file.close();
    fs::rename(path, fs::path(path).replace_extension(".old.jsonl"), ignored);
    open();
  }
  file << line << '\n' << std::flush;
  fileBytes += line.size() + 1;
}

std::vector<std::string> Journal::Names() const {
  const std::scoped_lock lock(mutex);
  std::vector<std::string> names;
  for (const int kind : order) names.push_back(kinds[kind].name);
  return names;
}

int Journal::Count(std::string_view name) const {
  const std::scoped_lock lock(mutex);
  const auto kind = std::ranges::find(kinds, name, &Kind::name);
  return kind == kinds.end() ? 0 : kind->count;
}

Json Journal::Last(std::string_view name) const {
  const std::scoped_lock lock(mutex);
  const auto kind = std::ranges::find(kinds, name, &Kind::name);
  return kind == kinds.end() ? Json() : kind->last;
}

}  // namespace local
