/*
 * Loads saved claims and a quest in which readable members stand beside members of other forms,
 * and checks that only the odd ones are dropped. The claims pass through Archive::Read, are
 * settled against a cloud document that names another claimant, and come out as a list of beaten
 * claims with what each had paid.
 */
#include "playerdata/paid_claims.h"

#include <gtest/gtest.h>

#include "features/quests/quest.h"
#include "playerdata/remotedata/firestore_user_data.h"
#include "sdk/cloud/document_values.h"

namespace kivra {
namespace {

/// What a newer build might write: a member of its own, beside and inside a record.
const Json kNewer = Json::Map{{"since", 7}, {"more", Json::Map{{"deep", Json::Array{1, "two"}}}}};

TEST(PaidClaims, WhatANewerBuildWroteBesideAClaimStillReadsAndAnEntryOfAnotherFormCostsOnlyItself) {
  const std::string coins = "QuestGroups.401.Quests.4016.ClaimedBy", login = "QuestGroups.401.Quests.4011.ClaimedBy";
  const Json saved = Json::Map{
      {"newer", kNewer},
      {"unsettled",
       Json::Map{
           {coins, Json::Map{{"by", "phone"},
                             {"newer", kNewer},
                             {"paid", Json::Map{{"currencies", Json::Map{{"102", 8}, {"103", kNewer}, {"gems", 5}}},
                                                {"items", "text"},
                                                {"chestKeys", Json::Map{{"7", 1}, {"newer", kNewer}}},
                                                {"stats", Json::Map{{"12", 50}, {"13", "text"}, {"newer", kNewer}}},
                                                {"counts", Json::Map{{"4021", 1}, {"4022", kNewer}}},
                                                {"points", 20},
                                                {"newer", kNewer}}}}},
           {login, "text"},
           {"QuestGroups.401.Quests.4012.ClaimedBy", Json::Map{{"by", kNewer}, {"paid", Json::Map{}}}}}}};
  PaidClaims claims;
  Archive::Read(saved, claims);
  ASSERT_EQ(claims.Size(), 2u) << "the entry of another form is left out";

  remotedata::FirestoreUserData remote;
  Json stored;
  // The store names the tablet for both quests. The coins claim was saved by "phone", so it is
  // beaten. The claim on 4012 has a map where its claimant belongs, so there is nothing to compare
  // and it is not reported.
  sdk::SetField(stored, coins, "tablet");
  sdk::SetField(stored, "QuestGroups.401.Quests.4012.ClaimedBy", "tablet");
  remote.SetDocument({"Users", "ann"}, stored);
  const std::vector<PaidClaims::Beaten> beaten = claims.Settle(remote);
  ASSERT_EQ(beaten.size(), 1u) << "a claim whose claimant cannot be read is kept as paid";
  EXPECT_EQ(beaten[0].path, coins);
  EXPECT_EQ(beaten[0].winner, "tablet");
  // Of the three saved currencies, 103 holds a map and "gems" is no number for a key, so only 102
  // with its 8 is left.
  EXPECT_EQ(beaten[0].paid.currencies, (OrderedMap<int, int>{{102, 8}}));
  EXPECT_TRUE(beaten[0].paid.items.empty());
  EXPECT_EQ(beaten[0].paid.chestKeys, (OrderedMap<int, int>{{7, 1}}));
  EXPECT_EQ(beaten[0].paid.stats, (OrderedMap<int, double>{{12, 50}}));
  EXPECT_EQ(beaten[0].paid.counts, (OrderedMap<int, std::int64_t>{{4021, 1}}));
  EXPECT_EQ(beaten[0].paid.points, 20);
  // Settling takes out the unreported claim too, so nothing is left to settle twice.
  EXPECT_EQ(claims.Size(), 0u);

  Quest quest;
  Archive::Read(Json::Map{{"detailId", 4016}, {"claimed", true}, {"claimedBy", kNewer}, {"newer", kNewer}}, quest);
  EXPECT_TRUE(quest.claimed);
  EXPECT_EQ(quest.claimedBy, "");
}

}  // namespace
}  // namespace kivra
