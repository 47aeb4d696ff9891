/*
 * Opens the document store twice on one database file, as two devices sharing a cloud would, and
 * checks what one sees of the other's writes. Updates must apply whole or not at all, and a write
 * made for a version that has since moved on must be refused. A caller therefore reads a snapshot,
 * passes its version to UpdateAt and reads again on VersionMoved.
 */
#include "local/cloud/local_document_store.h"

#include "sdk/cloud/document_values.h"
#include "support/engine_test.h"

namespace local {
namespace {

using LocalDocumentStoreTest = EngineTest;

TEST_F(LocalDocumentStoreTest, AnUpdateIsWholeOrNothingAndKeepsKindsApart) {
  LocalDocumentStore store(options.dataFolder / "documents.db"), other(options.dataFolder / "documents.db");
  // The quote marks in the id would end an SQL string early if it were pasted into a statement, so
  // it has to be bound as a value.
  const sdk::DocumentReference document{"Users", "o'); DROP TABLE documents; --"};
  EXPECT_THROW(store.Update(document, {{"a", 1}}).Result(), sdk::CloudError);
  EXPECT_FALSE(store.Get(document).Result());

  const DateTime noon(2030, 1, 1, 12);
  store.Set(document, Json::Map{{"none", nullptr}, {"map", nullptr}, {"text", noon.ToString()}});
  // Dots lead into nested maps, and the null at "map" gives way to a map. The 2 and the 2.0 must
  // stay an integer and a double.
  store.Update(document, {{"map.whole", 2}, {"map.deep.fraction", 2.0}, {"time", noon}});
  // The empty part in "a..b" makes the update fail. The valid change listed before it must not
  // remain, so "none" is still null below.
  EXPECT_THROW(store.Update(document, {{"none", 1}, {"a..b", 1}}).Result(), sdk::CloudError);

  const Json read = *other.Get(document).Result();
  EXPECT_TRUE(read.Find("none") && read["none"].IsNull());
  EXPECT_EQ(read["map"]["whole"].GetKind(), Json::Kind::Integer);
  EXPECT_EQ(read["map"]["deep"]["fraction"].GetKind(), Json::Kind::Double);
  EXPECT_EQ(read["text"].GetKind(), Json::Kind::String);
  EXPECT_EQ(read["time"].GetKind(), Json::Kind::Timestamp);
}

TEST_F(LocalDocumentStoreTest, AWriteForAVersionThatMovedOnChangesNothingAndNoVersionComesTwice) {
  LocalDocumentStore phone(options.dataFolder / "documents.db"), tablet(options.dataFolder / "documents.db");
  const sdk::DocumentReference document{"Users", "ann"};
  EXPECT_FALSE(phone.GetSnapshot(document).Result());
  // A document that does not exist cannot be updated, not even at version 0.
  EXPECT_THROW(phone.UpdateAt(document, 0, {{"coins", 1}}).Result(), sdk::CloudError);

  tablet.Set(document, Json::Map{{"coins", 500}}).Result();
  const sdk::Snapshot read = *phone.GetSnapshot(document).Result();
  EXPECT_EQ(read.content["coins"], Json(500));
  tablet.UpdateAt(document, read.version, {{"coins", 520}}).Result();
  // The tablet's 520 came after the phone's read, so the phone's 530 is refused; writing it would
  // silently lose the 520.
  EXPECT_THROW(phone.UpdateAt(document, read.version, {{"coins", 530}}).Result(), sdk::VersionMoved);
  const sdk::Snapshot again = *phone.GetSnapshot(document).Result();
  EXPECT_EQ(again.content["coins"], Json(520));
  EXPECT_GT(phone.UpdateAt(document, again.version, {{"coins", 550}}).Result(), again.version);
  EXPECT_EQ(tablet.Read(document)["coins"], Json(550));

  // Every kind of write moves the version on, and a deleted document does not start again where it began.
  std::set<std::int64_t> versions{read.version, again.version, phone.VersionOf(document)};
  tablet.Update(document, {{"coins", 551}}).Result();
  versions.insert(phone.VersionOf(document));
  tablet.Delete(document).Result();
  versions.insert(phone.VersionOf(document));
  tablet.Set(document, Json::Map{{"coins", 500}}).Result();
  versions.insert(phone.VersionOf(document));
  // Three versions were in the set at first, and the update, the deletion and the new document add
  // one each. A repeated version would leave fewer than six.
  EXPECT_EQ(versions.size(), 6u);
  // The content is 500 again, as when it was first read, but the old version still does not fit:
  // versions are compared, not contents.
  EXPECT_THROW(phone.UpdateAt(document, read.version, {{"coins", 530}}).Result(), sdk::VersionMoved);

  // A refusal that comes over the link is still told apart from a failure to reach the store.
  phone.link.latency = 0.01;
  // With latency the answer comes later, so the test waits for it before asking for the result.
  auto refused = phone.UpdateAt(document, read.version, {{"coins", 530}});
  ASSERT_TRUE(RunUntil([&] { return refused.IsDone(); }));
  EXPECT_THROW(refused.Result(), sdk::VersionMoved);
}

TEST_F(LocalDocumentStoreTest, AWriteOfABuildThatKeepsNoVersionsStillMovesTheVersion) {
  const std::filesystem::path file = options.dataFolder / "documents.db";
  const sdk::DocumentReference document{"Users", "ann"};
  // A file of an earlier build, whose own writes moved no version.
  const auto writeAsAnOlderBuild = [&](const Json& content) {
    // Writes to the table directly, past the store, and closes the connection when the lambda
    // ends.
    Database older(file,
                   "CREATE TABLE IF NOT EXISTS documents ("
                   "  collection TEXT NOT NULL, id TEXT NOT NULL, content TEXT NOT NULL,"
                   "  PRIMARY KEY (collection, id))");
    older.Execute("INSERT OR REPLACE INTO documents VALUES (?, ?, ?)",
                  {document.collection, document.id, sdk::PackDocument(content)});
  };
  writeAsAnOlderBuild(Json::Map{{"coins", 500}});

  LocalDocumentStore phone(file);
  const sdk::Snapshot read = *phone.GetSnapshot(document).Result();
  EXPECT_EQ(read.content["coins"], Json(500));
  // Happens while the phone's store is open and states no version, yet the version the phone read
  // must no longer be accepted.
  writeAsAnOlderBuild(Json::Map{{"coins", 620}});
  EXPECT_THROW(phone.UpdateAt(document, read.version, {{"coins", 530}}).Result(), sdk::VersionMoved);
  const sdk::Snapshot again = *phone.GetSnapshot(document).Result();
  EXPECT_EQ(again.content["coins"], Json(620));
  EXPECT_GT(again.version, read.version);
}

}  // namespace
}  // namespace local
