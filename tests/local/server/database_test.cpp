/*
 * Runs the SQLite wrapper against a real file: values come back as they were bound, failed
 * transactions leave nothing behind, and threads and connections take turns without losing
 * updates. The remaining tests hold the file locked or make it unusable, and check whether the
 * database waits, reads on or works in memory instead. Separate Database objects on the same file
 * stand in for separate processes.
 */
#include "local/server/database.h"

#include <sqlite3.h>

#include <thread>

#include "engine/storage/files.h"
#include "support/engine_test.h"

namespace {

using local::Database;

// The watts column has no declared type, so SQLite keeps a number or a null in the kind it was
// bound with.
constexpr Database::Sql kSchema = "CREATE TABLE IF NOT EXISTS lamps (name TEXT PRIMARY KEY, watts)";

class LocalDatabase : public EngineTest {
 protected:
  const std::filesystem::path file = options.dataFolder / "server/lamps.db";
};

TEST_F(LocalDatabase, KeepsValuesAsTheyWereBound) {
  // The zero byte in the middle shows that the whole length is bound and not just the text up to
  // the first zero.
  const std::string name = std::string("'); DROP TABLE lamps; --") + '\0' + "x";
  Database(file, kSchema).Execute("INSERT INTO lamps VALUES (?, ?), (?, ?)", {name, 2.5, "", nullptr});
  Database database(file, kSchema);
  EXPECT_EQ(
      database.Query("SELECT * FROM lamps ORDER BY name"),
      (std::vector<Json>{Json::Map{{"name", ""}, {"watts", nullptr}}, Json::Map{{"name", name}, {"watts", 2.5}}}));
  // A placeholder without a value is an error; SQLite by itself would treat it as null.
  EXPECT_THROW(database.Query("SELECT * FROM lamps WHERE name = ?"), local::DatabaseError);
}

TEST_F(LocalDatabase, AFailedTransactionUndoesOnlyItself) {
  Database database(file, kSchema);
  // The second insert breaks the primary key, so the first one has to be undone with it.
  const auto addTwice = [&] {
    for (int i = 0; i < 2; ++i) database.Execute("INSERT INTO lamps VALUES ('twin', 1)");
  };
  EXPECT_THROW(database.Transaction(addTwice), local::DatabaseError);
  database.Transaction([&] {
    database.Execute("INSERT INTO lamps VALUES ('desk', 1)");
    // The error is caught inside the outer transaction, which goes on and commits: "desk" must
    // stay while both twins go.
    EXPECT_THROW(database.Transaction(addTwice), local::DatabaseError);
  });
  EXPECT_EQ(database.QueryValue("SELECT group_concat(name) FROM lamps").AsString(), "desk");
}

TEST_F(LocalDatabase, ThreadsAndConnectionsLoseNoUpdate) {
  Database first(file, kSchema), second(file, kSchema);
  first.Execute("INSERT INTO lamps VALUES ('desk', 0)");
  const auto count = [](Database& database) {
    for (int i = 0; i < 50; ++i) {
      database.Transaction([&] {
        // Reading and writing share one transaction. Apart, two threads could both read 7 and both
        // write 8, losing one step.
        database.Execute("UPDATE lamps SET watts = ?", {database.QueryValue("SELECT watts FROM lamps").AsInt() + 1});
      });
    }
  };
  {
    // Two threads share a connection and the third has its own. All are joined at the end of the
    // block, so the sum is final: 3 times 50.
    const std::jthread a(count, std::ref(first)), b(count, std::ref(first)), c(count, std::ref(second));
  }
  EXPECT_EQ(second.QueryValue("SELECT watts FROM lamps").AsInt(), 150);
}

TEST_F(LocalDatabase, OpensAtOnceWhileAnotherProcessWritesAndWritesOnceItLetsGo) {
  Database(file, kSchema).Execute("INSERT INTO lamps VALUES ('desk', 1)");
  Database other(file, kSchema);
  other.Execute("BEGIN EXCLUSIVE");
  const auto begun = std::chrono::steady_clock::now();
  Database database(file, kSchema);
  // The wait for another process's writes is five seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(500));
  EXPECT_FALSE(database.IsInMemory());
  // Reading during another connection's exclusive transaction works in SQLite's write-ahead mode;
  // in its other journal modes the reader would be locked out.
  EXPECT_EQ(database.QueryValue("SELECT watts FROM lamps"), Json(1));
  other.Execute("COMMIT");
  EXPECT_EQ(database.Execute("UPDATE lamps SET watts = 2"), 1);
}

TEST_F(LocalDatabase, TwoProcessesThatMakeTheFileAtTheSameMomentBothUseItHoweverLittleTheyWait) {
  // The other is halfway through making the file: it holds it for a moment.
  Files::MakeFolder(file.parent_path());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::jthread lettingGo([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });

  std::optional<Database> database;
  // The lock is held for about 200 milliseconds and the wait is set to 0, so opening must get past
  // the lock without relying on that setting.
  EXPECT_NO_THROW(database.emplace(file, kSchema, Database::IfUnusable::Fail, /*waitForOthersMilliseconds=*/0));
  // The thread still uses the connection, so it has to end before the connection is closed.
  lettingGo.join();
  sqlite3_close(other);
  ASSERT_TRUE(database);
  EXPECT_FALSE(database->IsInMemory());
  EXPECT_EQ(database->Execute("INSERT INTO lamps VALUES ('desk', 1)"), 1);
  EXPECT_EQ(Database(file, kSchema).QueryValue("SELECT watts FROM lamps"), Json(1));
}

TEST_F(LocalDatabase, WorksInMemoryWhenTheFileIsUnusableAndLeavesItAlone) {
  const std::string rubbish(5000, 'x');
  Files::WriteAtomically(file, rubbish);
  // The first path is a file that is no database, the second treats that file as a folder. Both
  // must fall back to memory, with one warning each.
  for (const auto& unusable : {file, file / "under a file.db"}) {
    Database database(unusable, kSchema);
    EXPECT_TRUE(database.IsInMemory());
    EXPECT_EQ(database.Execute("INSERT INTO lamps VALUES ('desk', 1)"), 1);
  }
  EXPECT_EQ(CountLogged("will not outlast this run"), 2);
  EXPECT_EQ(Files::Read(file), rubbish);
}

}  // namespace
