#include "local/cloud/local_document_store.h"

#include "support/engine_test.h"

namespace local {
namespace {

using LocalDocumentStoreTest = EngineTest;

TEST_F(LocalDocumentStoreTest, AnUpdateIsWholeOrNothingAndKeepsKindsApart) {
  LocalDocumentStore store(options.dataFolder / "documents.db"), other(options.dataFolder / "documents.db");
  const sdk::DocumentReference document{"Users", "o'); DROP TABLE documents; --"};
  EXPECT_THROW(store.Update(document, {{"a", 1}}).Result(), sdk::CloudError);
  EXPECT_FALSE(store.Get(document).Result());

  const DateTime noon(2030, 1, 1, 12);
  store.Set(document, Json::Map{{"none", nullptr}, {"map", nullptr}, {"text", noon.ToString()}});
  store.Update(document, {{"map.whole", 2}, {"map.deep.fraction", 2.0}, {"time", noon}});
  EXPECT_THROW(store.Update(document, {{"none", 1}, {"a..b", 1}}).Result(), sdk::CloudError);

  const Json read = *other.Get(document).Result();
  EXPECT_TRUE(read.Find("none") && read["none"].IsNull());
  EXPECT_EQ(read["map"]["whole"].GetKind(), Json::Kind::Integer);
  EXPECT_EQ(read["map"]["deep"]["fraction"].GetKind(), Json::Kind::Double);
  EXPECT_EQ(read["text"].GetKind(), Json::Kind::String);
  EXPECT_EQ(read["time"].GetKind(), Json::Kind::Timestamp);
}

}  // namespace
}  // namespace local
