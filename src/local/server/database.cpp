#include "local/server/database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "engine/storage/files.h"

namespace local {
namespace {

/// The system's own way to files, except that a name is kept as it is given. That way resolves each link in a name,
/// and so would find a folder that was opened once (`Descriptor::Reach`) by its name again, which another user may
/// have swapped since; a name kept as it is leads every open, of the database and of its journals, through what was
/// opened.
constexpr const char* kKeepingNames = "keeping-names";

int (*systemFullPathname)(sqlite3_vfs*, const char*, int, char*) = nullptr;

int KeepName(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  if (name[0] != '/') return systemFullPathname(vfs, name, size, out);
  const std::size_t length = std::strlen(name);
  if (length >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, name, length + 1);
  return SQLITE_OK;
}

std::once_flag keepingNamesRegistered;

void RegisterKeepingNames() {
  std::call_once(keepingNamesRegistered, [] {
    // Its methods find what they need through the copy as through the original.
    static sqlite3_vfs keeping = *sqlite3_vfs_find(nullptr);
    systemFullPathname = keeping.xFullPathname;
    keeping.zName = kKeepingNames;
    keeping.xFullPathname = KeepName;
    sqlite3_vfs_register(&keeping, /*makeDflt=*/0);
  });
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int Bind(sqlite3_stmt* statement, int index, const Json& value) {
  switch (value.GetKind()) {
    case Json::Kind::Null: return sqlite3_bind_null(statement, index);
    case Json::Kind::Bool: return sqlite3_bind_int(statement, index, value.AsBool());
    case Json::Kind::Integer: return sqlite3_bind_int64(statement, index, value.AsInt64());
    case Json::Kind::Double: return sqlite3_bind_double(statement, index, value.AsDouble());
    case Json::Kind::String: return BindText(statement, index, value.AsString());
    case Json::Kind::Timestamp: return BindText(statement, index, value.AsTimestamp().ToString());
    default: return BindText(statement, index, value.Dump());
  }
}

Json Column(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL: return nullptr;
    case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    default: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
      return std::string_view(bytes, sqlite3_column_bytes(statement, index));
    }
  }
}

Json Row(sqlite3_stmt* statement) {
  Json row;
  for (int i = 0; i < sqlite3_column_count(statement); ++i) {
    row.Set(sqlite3_column_name(statement, i), Column(statement, i));
  }
  return row;
}

}  // namespace

Database::Database(const std::filesystem::path& file, Sql schema, IfUnusable ifUnusable,
                   int waitForOthersMilliseconds) {
  if (!file.empty()) {
    try {
      Files::MakeFolder(file.parent_path());
      // SQLite would make the file readable by every user; its journals take the file's permissions.
      Files::MakeOwnerOnly(file);
      // It would follow a link in the place of a journal, and write into a journal that others can read.
      for (const char* ending : {"-wal", "-shm", "-journal"}) {
        Files::SetAsideUnlessOwn(file.string() + ending, Files::Others::MayNot);
      }
      Open(file, schema, waitForOthersMilliseconds);
      return;
    } catch (const std::runtime_error& error) {
      Close();
      if (ifUnusable == IfUnusable::Fail) {
        const auto* failure = dynamic_cast<const DatabaseError*>(&error);
        throw DatabaseError(fmt::format("cannot use {} ({})", Files::Shown(file), error.what()),
                            failure && failure->damaged);
      }
      Log::Warning("Cannot use {} ({}), so its data will not outlast this run", Files::Shown(file), error.what());
    }
  }
  inMemory = true;
  try {
    Open(":memory:", schema, waitForOthersMilliseconds);
  } catch (...) {
    Close();
    throw;
  }
}

Database::~Database() { Close(); }

void Database::Open(const std::string& name, Sql schema, int waitForOthersMilliseconds) {
  RegisterKeepingNames();
  Check(sqlite3_open_v2(name.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kKeepingNames));
  if (sqlite3_db_readonly(connection, "main")) throw DatabaseError("it is read-only");
  // With a write-ahead log a commit survives a crash without waiting for the disk, and readers never block. A new
  // file keeps to a rollback journal until its first commit, and two processes that make it at the same moment may
  // each hold what the other needs: however little a request may wait, making the file waits for the other.
  RunScriptOnceLetGo("PRAGMA journal_mode = WAL");
  sqlite3_busy_timeout(connection, waitForOthersMilliseconds);
  RunScript("PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
  if (const Json verdict = QueryValue("PRAGMA quick_check(1)"); verdict != Json("ok")) {
    throw DatabaseError("it is damaged", /*damaged=*/true);
  }
  // Another process may hold the file's write lock for a while, and a schema that is in place needs none: it is not
  // waited for, so that opening never stalls. The writes fail, or wait, until that process lets go.
  sqlite3_busy_timeout(connection, 0);
  try {
    Transaction([&] { RunScript(schema.text); });
    sqlite3_busy_timeout(connection, waitForOthersMilliseconds);
  } catch (const DatabaseError&) {
    RunScriptOnceLetGo(schema.text);
    sqlite3_busy_timeout(connection, waitForOthersMilliseconds);
  }
}

void Database::RunScriptOnceLetGo(const char* script) {
  // SQLite's own wait keeps what this connection holds, which the other may be waiting for: this one lets go of it
  // instead, and asks again a moment later.
  sqlite3_busy_timeout(connection, 0);
  std::minstd_rand jitter(static_cast<unsigned>(getpid()));
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitForOthersMilliseconds);
  int result;
  while (((result = sqlite3_exec(connection, script, nullptr, nullptr, nullptr)) & 0xFF) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < end) {
    // Apart, so that the two do not meet again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + jitter() % 10));
  }
  Check(result);
}

void Database::Close() {
  for (const auto& [sql, statement] : statements) sqlite3_finalize(statement);
  statements.clear();
  sqlite3_close(std::exchange(connection, nullptr));
}

int Database::Execute(Sql sql, Parameters parameters) {
  const std::scoped_lock lock(mutex);
  Query(sql, parameters);
  return sqlite3_changes(connection);
}

std::vector<Json> Database::Query(Sql sql, Parameters parameters) {
  const std::scoped_lock lock(mutex);
  // Resetting lets go of the file's locks, however this ends.
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> statement(Prepared(sql), sqlite3_reset);
  if (std::cmp_not_equal(parameters.size(), sqlite3_bind_parameter_count(statement.get()))) {
    throw DatabaseError(fmt::format("{} parameters do not fit \"{}\"", parameters.size(), sql.text));
  }
  int index = 0;
  for (const Json& parameter : parameters) Check(Bind(statement.get(), ++index, parameter));

  std::vector<Json> rows;
  int result;
  while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) rows.push_back(Row(statement.get()));
  Check(result);
  return rows;
}

std::optional<Json> Database::QueryRow(Sql sql, Parameters parameters) {
  std::vector<Json> rows = Query(sql, parameters);
  return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

Json Database::QueryValue(Sql sql, Parameters parameters) {
  const std::optional<Json> row = QueryRow(sql, parameters);
  return row ? row->AsMap().begin()->second : Json();
}

void Database::Transaction(const std::function<void()>& work) {
  const std::scoped_lock lock(mutex);
  const bool nested = !sqlite3_get_autocommit(connection);
  RunScript(nested ? "SAVEPOINT part" : "BEGIN IMMEDIATE");
  try {
    work();
    RunScript(nested ? "RELEASE part" : "COMMIT");
  } catch (...) {
    // Unchecked: after some errors SQLite has rolled back by itself.
    sqlite3_exec(connection, nested ? "ROLLBACK TO part; RELEASE part" : "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void Database::RunScript(const char* script) { Check(sqlite3_exec(connection, script, nullptr, nullptr, nullptr)); }

sqlite3_stmt* Database::Prepared(Sql sql) {
  sqlite3_stmt*& statement = statements[sql.text];
  if (!statement) Check(sqlite3_prepare_v2(connection, sql.text, -1, &statement, nullptr));
  return statement;
}

void Database::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_DONE) return;
  const int kind = result & 0xFF;
  throw DatabaseError(sqlite3_errmsg(connection), kind == SQLITE_NOTADB || kind == SQLITE_CORRUPT);
}

}  // namespace local
