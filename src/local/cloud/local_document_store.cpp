/*
 * Serves documents from an SQLite file that other processes may use at the same time. Client calls
 * pass through `Request`, which applies the checks inside the link, and those that write then work
 * in a transaction. The database's triggers count the versions; this code only reads them, to
 * answer them and to guard `UpdateAt`. Data is reached through `Connected`, which opens the file
 * when first needed and reports an unusable one as a `CloudError`.
 */
#include "local/cloud/local_document_store.h"

#include <sys/stat.h>

#include "engine/storage/files.h"
#include "sdk/cloud/document_values.h"

namespace local {
namespace {

// A document that is written, deleted and written again has the versions 1, 2 and 3 in turn, so a
// version read before the deletion cannot match afterwards.
constexpr Database::Sql kSchema =
    "CREATE TABLE IF NOT EXISTS documents ("
    "  collection TEXT NOT NULL, id TEXT NOT NULL, content TEXT NOT NULL, PRIMARY KEY (collection, id));"
    "CREATE TABLE IF NOT EXISTS unreadable_documents ("
    "  collection TEXT NOT NULL, id TEXT NOT NULL, content TEXT NOT NULL, UNIQUE (collection, id, content));"
    // Apart from the documents, so that a file of an earlier build still opens, and kept after a deletion, so that a
    // version is never given twice.
    "CREATE TABLE IF NOT EXISTS versions ("
    "  collection TEXT NOT NULL, id TEXT NOT NULL, version INTEGER NOT NULL, PRIMARY KEY (collection, id));"
    // The database itself moves the version on every write to a document, as a server does, whoever writes it: a
    // build that moved it in its own code, or never did, cannot write under another's check unnoticed.
    "CREATE TRIGGER IF NOT EXISTS version_on_insert AFTER INSERT ON documents BEGIN"
    "  INSERT INTO versions VALUES (NEW.collection, NEW.id, 1)"
    "    ON CONFLICT (collection, id) DO UPDATE SET version = version + 1; END;"
    "CREATE TRIGGER IF NOT EXISTS version_on_update AFTER UPDATE ON documents BEGIN"
    "  INSERT INTO versions VALUES (NEW.collection, NEW.id, 1)"
    "    ON CONFLICT (collection, id) DO UPDATE SET version = version + 1; END;"
    "CREATE TRIGGER IF NOT EXISTS version_on_delete AFTER DELETE ON documents BEGIN"
    "  INSERT INTO versions VALUES (OLD.collection, OLD.id, 1)"
    "    ON CONFLICT (collection, id) DO UPDATE SET version = version + 1; END";
// The empty ending stands for the database file itself and comes first, so that `SetAside` answers
// its name when it exists. The journals must go along, because SQLite could otherwise apply an old
// one to the new file.
constexpr const char* kJournalEndings[] = {"", "-wal", "-shm", "-journal"};

/// Renames the file and its journals aside, and answers the file's new name.
std::filesystem::path SetAside(const std::filesystem::path& file) {
  std::filesystem::path first;
  for (const char* ending : kJournalEndings) {
    const std::filesystem::path part = file.string() + ending;
    // `lstat` looks at a link itself, so a symbolic link whose target is gone is still found and
    // moved out of the way.
    if (struct stat status{}; lstat(part.c_str(), &status) != 0) continue;
    const std::filesystem::path aside = Files::SetAside(part);
    if (first.empty()) first = aside;
  }
  return first;
}

// Refuses paths with an empty step: "a.b" passes, while "", ".a", "a." and "a..b" do not.
bool IsFieldPath(std::string_view path) {
  return !path.empty() && !path.starts_with('.') && !path.ends_with('.') && path.find("..") == std::string_view::npos;
}

}  // namespace

LocalDocumentStore::LocalDocumentStore(const std::filesystem::path& file) : file(file) {
  try {
    Connected();
  } catch (const sdk::CloudError&) {
    // Tried again with each request.
  }
}

Task<std::optional<Json>> LocalDocumentStore::Get(sdk::DocumentReference document) {
  const Json content = co_await Request("get", document, nullptr, [&] { return Read(document); });
  co_return content.IsNull() ? std::nullopt : std::optional(content);
}

Task<std::optional<sdk::Snapshot>> LocalDocumentStore::GetSnapshot(sdk::DocumentReference document) {
  // The link carries a single `Json`, so the version comes out through this local, which lives in
  // the coroutine's frame and outlasts the wait.
  std::int64_t version = 0;
  const Json content = co_await Request("get", document, nullptr, [&] {
    sdk::Snapshot snapshot = ReadSnapshot(document);
    version = snapshot.version;
    return std::move(snapshot.content);
  });
  if (content.IsNull()) co_return std::nullopt;
  co_return sdk::Snapshot{content, version};
}

Task<> LocalDocumentStore::Set(sdk::DocumentReference document, Json content) {
  co_await Request("set", document, content, [&] {
    // Reading accepts nothing but a map, so anything else stored here would come back as an
    // unreadable document.
    if (!content.IsMap()) throw sdk::CloudError("a document must be a map");
    Connected().Transaction([&] { Write(document, content); });
    return Json();
  });
}

Task<> LocalDocumentStore::Update(sdk::DocumentReference document, Json::Map fields) {
  co_await Request("update", document, fields, [&] {
    Connected().Transaction([&] { Change(document, fields); });
    return Json();
  });
}

Task<std::int64_t> LocalDocumentStore::UpdateAt(sdk::DocumentReference document, std::int64_t version,
                                                Json::Map fields) {
  const Json answer = co_await Request("update", document, Json::Map{{"version", version}, {"fields", fields}}, [&] {
    std::int64_t written = 0;
    Connected().Transaction([&] {
      // Compared in the same transaction as the write, so that no other copy of the game can write
      // in between. A caller that holds 4 while 5 is stored gets `VersionMoved`, and nothing
      // changes.
      if (const std::int64_t stored = VersionOf(document); stored != version) {
        throw sdk::VersionMoved(
            fmt::format("\"{}\" is at version {}, no longer at {}", document.Path(), stored, version));
      }
      Change(document, fields);
      // Read back after the write, because the trigger and not this code sets the new number.
      written = VersionOf(document);
    });
    return Json(written);
  });
  co_return answer.AsInt64();
}

Task<> LocalDocumentStore::Delete(sdk::DocumentReference document) {
  co_await Request("delete", document, nullptr, [&] {
    // Deleting a document that does not exist succeeds; with no row removed, no trigger runs and
    // the version stays.
    Connected().Transaction([&] {
      Connected().Execute("DELETE FROM documents WHERE collection = ? AND id = ?", {document.collection, document.id});
    });
    return Json();
  });
}

Task<Json> LocalDocumentStore::Request(std::string operation, const sdk::DocumentReference& document, Json sent,
                                       std::function<Json()> serve) {
  // The checks sit inside the lambda so that their errors take the link's way, with its signal and
  // latency. `document` is held by reference, which needs the caller to keep it alive until the
  // request is served.
  return link.Send(std::move(operation), std::move(sent), [&] {
    if (document.collection.empty() || document.id.empty()) {
      throw sdk::CloudError(fmt::format("\"{}\" names no document", document.Path()));
    }
    // The rule binds client requests only: `Read`, `ReadSnapshot` and `VersionOf`, called
    // directly, see everything.
    if (mayReach && !mayReach(document)) throw sdk::CloudError("permission denied");
    return serve();
  });
}

Database& LocalDocumentStore::Connected() {
  if (database) return *database;
  const auto open = [&] {
    database =
        std::make_unique<Database>(file, kSchema, Database::IfUnusable::Fail, CloudLink::kWaitForOthersMilliseconds);
  };
  try {
    open();
  } catch (const DatabaseError& error) {
    // `Refuse` never returns, so a file that is not damaged is left in place. `database` is still
    // empty then, and the next request tries to open it again.
    if (!error.damaged) Refuse(error.what());
    // A file that can never serve is kept for whoever looks into it, and the cloud starts afresh.
    try {
      const std::filesystem::path aside = SetAside(file);
      Log::Warning("The local cloud {}, so it keeps it as {} and starts afresh", error.what(), Files::Shown(aside));
      open();
    } catch (const std::exception& again) {
      Refuse(again.what());
    }
  }
  return *database;
}

void LocalDocumentStore::Refuse(const std::string& reason) {
  // Warns only when the reason differs from the last one: ten requests that fail alike give one
  // warning, but each of them gets its error.
  if (std::exchange(lastFailure, reason) != reason) {
    Log::Warning("The local cloud answers nothing until it can keep what it is sent: it {}", reason);
  }
  throw sdk::CloudError(fmt::format("the local cloud {}", reason));
}

Json LocalDocumentStore::Read(const sdk::DocumentReference& document) { return ReadSnapshot(document).content; }

sdk::Snapshot LocalDocumentStore::ReadSnapshot(const sdk::DocumentReference& document) {
  // In one statement, so that no write comes between the two, and without a write lock, which another copy of the
  // game may hold while reading is still possible.
  const std::optional<Json> row = Connected().QueryRow(
      "SELECT d.content AS content, COALESCE(v.version, 0) AS version FROM documents d LEFT JOIN versions v "
      "ON v.collection = d.collection AND v.id = d.id WHERE d.collection = ? AND d.id = ?",
      {document.collection, document.id});
  // A deleted document still has its version here, so null content may come with a number above 0.
  if (!row) return {nullptr, VersionOf(document)};
  const Json& packed = (*row)["content"];
  try {
    // Content that unpacks to something other than a map is treated like content that does not
    // unpack. Reading the same damage again adds no second row, as the table holds each content
    // once.
    if (Json content = sdk::UnpackDocument(packed.AsString()); content.IsMap()) {
      return {std::move(content), (*row)["version"].AsInt64()};
    }
  } catch (const DataError&) {
  }
  // Kept aside, as it stands, for whoever looks into the damage: the next write replaces it.
  Connected().Execute("INSERT OR IGNORE INTO unreadable_documents VALUES (?, ?, ?)",
                      {document.collection, document.id, packed});
  throw sdk::UnreadableDocument(fmt::format("\"{}\" holds no document", document.Path()));
}

std::int64_t LocalDocumentStore::VersionOf(const sdk::DocumentReference& document) {
  const Json version = Connected().QueryValue("SELECT version FROM versions WHERE collection = ? AND id = ?",
                                              {document.collection, document.id});
  return version.IsNull() ? 0 : version.AsInt64();
}

void LocalDocumentStore::Write(const sdk::DocumentReference& document, const Json& content) {
  // Replaces the whole row, and the insert trigger moves the version along with it.
  Connected().Execute("INSERT OR REPLACE INTO documents VALUES (?, ?, ?)",
                      {document.collection, document.id, sdk::PackDocument(content)});
}

// Reads, changes and writes back, so callers wrap it in a transaction to keep other writers out.
void LocalDocumentStore::Change(const sdk::DocumentReference& document, const Json::Map& fields) {
  Json content = Read(document);
  if (content.IsNull()) throw sdk::CloudError(fmt::format("there is no document \"{}\"", document.Path()));
  for (const auto& [path, value] : fields) {
    // The fields go into a copy in memory, so a bad path among them leaves the stored document
    // untouched.
    if (!IsFieldPath(path)) throw sdk::CloudError(fmt::format("\"{}\" is not a field path", path));
    sdk::SetField(content, path, value);
  }
  Write(document, content);
}

}  // namespace local
