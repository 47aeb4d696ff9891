#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"

struct sqlite3;
struct sqlite3_stmt;

namespace local {

struct DatabaseError : std::runtime_error {
  explicit DatabaseError(const std::string& what, bool damaged = false) : std::runtime_error(what), damaged(damaged) {}

  /// The file is not a database, or not a whole one.
  bool damaged;
};

/// A stand-in's SQLite file. Threads may share the object, and processes the file. Failures throw `DatabaseError`.
///
///     database.Execute("INSERT INTO lamps VALUES (?, ?)", {id, name});
///     for (const Json& row : database.Query("SELECT name FROM lamps")) Show(row["name"].AsString());
class Database {
 public:
  /// Only a literal converts to this, so values can reach a statement by its "?" parameters alone.
  struct Sql {
    consteval Sql(const char* text) : text(text) {}
    const char* text;
  };
  /// Nulls, flags, numbers and texts. A timestamp, array or map is bound as its text.
  using Parameters = std::initializer_list<Json>;

  /// What the database does when its file cannot be used: the file is damaged, or cannot be made or written.
  enum class IfUnusable {
    /// It works in memory, with a warning.
    WorkInMemory,
    /// The constructor throws.
    Fail,
  };
  static constexpr int kWaitForOthersMilliseconds = 5000;

  /// Opens or makes `file` and runs `schema`: statements such as "CREATE TABLE IF NOT EXISTS ...". With an empty path
  /// it works in memory. While another process holds the file, a statement waits `waitForOthersMilliseconds` for it.
  Database(const std::filesystem::path& file, Sql schema, IfUnusable ifUnusable = IfUnusable::WorkInMemory,
           int waitForOthersMilliseconds = kWaitForOthersMilliseconds);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  /// Answers how many rows changed.
  int Execute(Sql sql, Parameters parameters = {});
  /// Each row is a map from column name to value.
  std::vector<Json> Query(Sql sql, Parameters parameters = {});
  /// The first row, if there is one.
  std::optional<Json> QueryRow(Sql sql, Parameters parameters = {});
  /// The first column of the first row; null when there is none.
  Json QueryValue(Sql sql, Parameters parameters = {});

  /// Runs `work` with the database to itself. An exception undoes it and passes on. Transactions may nest.
  void Transaction(const std::function<void()>& work);

  bool IsInMemory() const { return inMemory; }

 private:
  void Open(const std::string& name, Sql schema, int waitForOthersMilliseconds);
  /// `RunScript`, run again while another process that makes the file at the same moment holds it, for up to
  /// `kWaitForOthersMilliseconds`.
  void RunScriptOnceLetGo(const char* script);
  void Close();
  void RunScript(const char* script);
  sqlite3_stmt* Prepared(Sql sql);
  void Check(int result) const;

  std::recursive_mutex mutex;
  sqlite3* connection = nullptr;
  OrderedMap<const char*, sqlite3_stmt*> statements;
  bool inMemory = false;
};

}  // namespace local
