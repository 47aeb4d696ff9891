/*
 * Feeds JSON replies to records and checks what ends up in their members when a value has another
 * kind than the member. The first test runs a local record through a table of replies, then checks
 * the strict member and the way back to JSON. The second reads replies shaped like those of real
 * services into the records that the program uses, either straight through Archive or through
 * RestAPI::Deserialize.
 */
#include "core/reply_fields.h"

#include <gtest/gtest.h>

#include "core/device/application_helper.h"
#include "playerdata/rest/rest_api.h"
#include "social/leaderboard/leaderboard_records.h"
#include "social/promotion/igp_game_info.h"
#include "social/promotion/igp_records.h"
#include "tracking/offerwall/offer_records.h"
#include "tracking/vendors/kivra_vendor.h"

namespace {

// The defaults are distinct, non-empty values, so a member that the reader left alone can be told
// from one that it cleared or reset.
struct Row {
  int rank = 0;
  std::string userId = "none";
  std::optional<std::string> note = "kept";
  std::vector<int> range{7};
  bool shown = true;

  void Fields(Archive& a) {
    // Read by the archive itself, outside the tolerant chain below: a rank of "first" throws
    // DataError instead of keeping 0.
    a("rank", rank);
    ReplyFields{a}("userId", userId)("note", note)("range", range)("shown", shown);
  }
};

// Text members take numbers and whole objects: 4711 becomes "4711", and the object under USERID,
// matched despite its case, is dumped without spaces. A null empties the optional note but leaves
// userId at "none". 3232235520 is above the int limit of 2147483647, so the list stays {7}, as it
// does when the reply holds an object there.
TEST(ReplyFields, TakeOtherKindsAsTextAndKeepWhatDoesNotFit) {
  const struct {
    const char* reply;
    std::string userId;
    std::optional<std::string> note;
    std::vector<int> range;
    bool shown;
  } cases[] = {
      {R"({"rank": 1, "userId": 4711, "note": 2.5, "range": [3232235520], "shown": "yes"})", "4711", "2.5", {7}, true},
      {R"({"rank": 1, "USERID": {"b": [1]}, "note": null, "range": [1, 2], "shown": false})",
       R"({"b":[1]})",
       std::nullopt,
       {1, 2},
       false},
      {R"({"rank": 1, "userId": null, "note": "n", "range": {}, "shown": 1})", "none", "n", {7}, true},
  };
  for (const auto& test : cases) {
    const Row row = Archive::Read<Row>(Json::Parse(test.reply));
    EXPECT_EQ(row.userId, test.userId) << test.reply;
    EXPECT_EQ(row.note, test.note) << test.reply;
    EXPECT_EQ(row.range, test.range) << test.reply;
    EXPECT_EQ(row.shown, test.shown) << test.reply;
  }

  EXPECT_THROW(Archive::Read<Row>(Json::Parse(R"({"rank": "first"})")), DataError);
  // Writing is not affected by the tolerance in reading: members come out in the order of Fields,
  // each in its declared kind.
  EXPECT_EQ(Archive::Write(Row{}).Dump(), R"({"rank":0,"userId":"none","note":"kept","range":[7],"shown":true})");
}

template <class T>
T Reply(std::string_view json) {
  return kivra::RestAPI::Deserialize<T>(json).value();
}

TEST(ReplyFields, TheRepliesOfRealServicesAreRead) {
  const auto geo = Archive::Read<GeoData>(Json::Parse(
      R"({"status": "success", "country": "Viet Nam", "countryCode": "VN", "zip": "", "lat": 21.0245,
          "lon": 105.8412, "timezone": "Asia/Bangkok", "as": "AS0 Example", "query": "203.0.113.9"})"));
  EXPECT_EQ(geo.country, "Viet Nam");
  EXPECT_EQ(geo.lat, "21.0245");

  // Both bounds exceed a 32-bit signed int. They must not stop the read, because country comes
  // after them.
  EXPECT_EQ(Reply<GeoCountry>(R"({"range": [3405803776, 3405804031], "country": "VN"})").country, "VN");
  EXPECT_EQ(Reply<kivra::tracking::OpenAddReturn>(R"({"message": null, "userID": 90071})").userID, "90071");

  const auto validation = Reply<pocket_offer::JwtValidationResponse>(R"({"code": 0, "message": "ok", "data": true})");
  EXPECT_EQ(validation.code, 0);
  EXPECT_EQ(Reply<DeepLinkTrackingResponse>(R"({"code": 3, "message": "late", "data": [1]})").message, "late");

  const auto board = Reply<kivra::LeaderboardDataInternal>(
      R"({"code": 0, "maxRange": 1, "errorMessage": null,
          "scores": [{"userId": 12, "userName": "ann", "value": 150, "rank": 1, "metadata": {"avatar": 3}}]})");
  // An assertion rather than an expectation, since the next lines index the list and must not run
  // when it is empty.
  ASSERT_EQ(board.scores.size(), 1u);
  EXPECT_EQ(board.scores[0]->UserId(), "12");
  EXPECT_EQ(board.scores[0]->Metadata(), R"({"avatar":3})");
  EXPECT_EQ(Reply<kivra::GameIdResult>(R"({"code": 0, "appId": 31})").appId, "31");

  const auto games = Reply<kivra::IGPGameInfos>(
      R"({"result": "ok", "data": [{"Id": 5, "Name": "Tidewick", "Show": 1, "Excludes": [], "IosRankPoint": "4.1",
          "AndroidRankPoint": 4.5, "Identifier": "com.kivras.tidewick"}]})");
  ASSERT_EQ(games.data.size(), 1u);
  EXPECT_EQ(games.data[0]->Id, "5");
  // 4.5 has an exact binary form, so comparing floats for equality is sound here.
  EXPECT_EQ(games.data[0]->AndroidRankPoint, 4.5f);

  const auto campaigns = Archive::Read<IGPConfigArray>(Json::Parse(
      R"({"igConfigs": [{"igp": ["com.kivras.tidewick"], "_id": {"$oid": "1"}, "location": "Global", "__v": 0}]})"));
  EXPECT_EQ(campaigns.igConfigs.at(0).location, "Global");
}

}  // namespace
