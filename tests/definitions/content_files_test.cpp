/*
 * Checks the content files from two sides: what ships must load completely, and what is faulty
 * must stop the load with a message that points at the fault. The ContentFiles tests run once with
 * the asset overlays cleared and once with the sample overlay, read the JSON of the assets they
 * list and compare it with what the loaded assets write back. The FaultyContent tests put the
 * test's own data folder in place of the overlays, write broken JSON there and reload the asset
 * concerned. Both fixtures change the options in their constructors, ahead of the loads in the
 * test bodies.
 */
#include <fstream>

#include "definitions/catalogues/achievement_asset.h"
#include "definitions/catalogues/arena_asset.h"
#include "definitions/catalogues/gatcha_asset.h"
#include "definitions/catalogues/iap_package_asset.h"
#include "definitions/catalogues/navigation_asset.h"
#include "definitions/catalogues/online_reward_asset.h"
#include "definitions/catalogues/quest_asset.h"
#include "definitions/catalogues/rewarded_ad_asset.h"
#include "definitions/catalogues/shop_asset.h"
#include "definitions/catalogues/stat_progress_asset.h"
#include "definitions/catalogues/unlock_content_asset.h"
#include "definitions/content_test.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/items/item_asset.h"
#include "definitions/layers/layer_asset.h"
#include "definitions/properties/user_property_asset.h"

namespace kivra {
namespace {

/// A misspelt field would be passed over in silence, so each one in the file must come back when the asset is written.
void ExpectAllRead(const Json& file, const Json& written, const std::string& path) {
  // Walks both trees together, following the file's shape. Values are not compared and extra
  // members in the written tree are accepted, so defaults that the asset adds do no harm. For
  // {"a": [{"b": 1}]} it asks for "a", then for "b" within a[0], and stops at the number.
  if (file.IsArray()) {
    for (std::size_t i = 0; i < file.AsArray().size(); ++i) {
      ExpectAllRead(file.AsArray()[i], written.AsArray().at(i), Format("{0}[{1}]", path, i));
    }
  } else if (file.IsMap()) {
    for (const auto& [name, member] : file.AsMap()) {
      // A fatal assertion leaves just the current call. The missing member is therefore not looked
      // up on the next line, the rest of this map is skipped, and the caller goes on with its
      // other members.
      ASSERT_TRUE(written.Find(name)) << path << "." << name << " is no field";
      ExpectAllRead(member, written[name], path + "." + name);
    }
  }
}

// The comma fold runs the check once for each asset type, in the order listed. The file path is
// derived from the type itself, so adding a type to the list is enough to cover its file.
template <class... Assets>
void ExpectLoaded() {
  const auto check = [](const std::string& path, const Json& written) {
    ExpectAllRead(Resources::ReadJson(path), written, path);
  };
  (check(singleton::AssetPath(singleton::Folder::GameAssets, typeid(Assets)), Archive::Write(Assets::Require())), ...);
}

/// The game's content, and then the sample, which must hold all that the game's does.
class ContentFiles : public ContentTest, public testing::WithParamInterface<bool> {
 protected:
  // The base constructor has already added the sample overlay, so clearing the list here leaves
  // the game's content alone. The parameter can be read this early because the test framework sets
  // it before it builds the fixture.
  ContentFiles() {
    if (!GetParam()) options.assetOverlays.clear();
  }
};

// Bool() yields false and true, and the lambda turns them into the readable suffixes "Game" and
// "Sample".
INSTANTIATE_TEST_SUITE_P(, ContentFiles, testing::Bool(),
                         [](const auto& run) { return run.param ? "Sample" : "Game"; });

TEST_P(ContentFiles, EveryAssetLoadsAndEveryFieldIsKnown) {
  ExpectLoaded<GameDefinitionAsset, UserPropertyAsset, ItemAsset, ChestAsset, GatchaAsset, ArenaAsset, NavigationAsset,
               OnlineRewardAsset, StatProgressAsset, AchievementAsset, IAPPackageAsset, LayerAsset, QuestAsset,
               RewardedAdAsset, ShopAsset, UnlockContentAsset>();
  // An arena without levels would still pass the field check, which looks just at what the file
  // holds, so the count needs its own test.
  EXPECT_GE(ArenaAsset::Ins()->MaxLevel(), 1);
}

TEST_P(ContentFiles, HoldThePropertiesThatSavesReferTo) {
  const UserPropertyDefinition& properties = UserPropertyAsset::Ins()->properties;
  // These ids are matched as literal numbers: giving such a stat a new id in the content breaks
  // the link from saves even if its name stays the same.
  for (const int id : {367405357, 1809806311, 1855345059, 972741135, 540440698, 783765943}) {
    ASSERT_TRUE(properties.FindStat(id)) << id;
    // Equality includes the kind, so this also demands that the stat is an Int. A Float stat
    // starting at 0.0 would fail here, just as an Int one would fail the 0.f check below.
    EXPECT_EQ(properties.FindStat(id)->initValue, StatValue(0)) << id;
  }
  EXPECT_TRUE(properties.FindStat("Vip")->safe);
  EXPECT_EQ(properties.FindStat(1680584571)->initValue, StatValue(0.f));
  EXPECT_EQ(properties.FindStat(1825882341)->initValue, StatValue(0.1f));

  // Compares the whole list, so an added, removed or reordered attribute fails too.
  EXPECT_EQ(Ids(properties.attributes), (std::vector{1618348647, 2131694356, 1225105006}));
  EXPECT_FALSE(properties.FindAttribute("UserId")->sync);
  EXPECT_EQ(properties.FindAttribute("Language")->initValue.AsString(), "English");

  const GameDefinitionAsset& game = GameDefinitionAsset::Require();
  // Code finds currencies by name and by number, so the two have to agree: 101, 102 and 103 for
  // these three.
  EXPECT_EQ(game.FindCurrencyByName("Money")->id, 101);
  EXPECT_EQ(game.FindCurrencyByName("Cash")->id, kCash);
  EXPECT_EQ(game.FindCurrencyByName("Coin")->id, kCoin);
  EXPECT_EQ(game.FindFeature("Arena")->id, FeatureConfig::Arena()->id);
}

TEST_P(ContentFiles, HoldTheAvatarsAndTheVipPackage) {
  const auto avatars = ItemAsset::Ins()->FindByDefinition("Avatar");
  // Fatal, because the loop below indexes 15 entries and would read past the end of a shorter
  // list.
  ASSERT_EQ(avatars.size(), 15u);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(avatars[i]->id, 1001 + i);
    // Both the id and this stat follow the position in the list: the fourth avatar has id 1004 and
    // the value 3. Inserting one in the middle would shift those after it.
    EXPECT_EQ(avatars[i]->Stat(1938533265)->value, StatValue(i));
    EXPECT_EQ(avatars[i]->initAmount, 1);
    EXPECT_TRUE(avatars[i]->icon);
  }

  const auto vip = IAPPackageAsset::Ins()->Find("quendel.vip");
  ASSERT_TRUE(vip);
  EXPECT_EQ(vip->type, sdk::ProductType::NonConsumable);
  EXPECT_FALSE(IAPPackageAsset::Ins()->FindGroup(vip->groupId)->x2FirstBuy);
  // The at() calls throw on an empty list, which fails the test instead of reading an element that
  // is not there.
  const StatReward& reward = *vip->rewards.at(0)->stats.at(0);
  EXPECT_EQ(reward.contentId, 367405357);
  // Applied to a stat that is already 1, the reward must leave it at 1. Adding 1 would give 2.
  EXPECT_EQ(reward.ApplyTo(1), StatValue(1));
}

TEST_P(ContentFiles, GiveEveryDeadlineItsOwnId) {
  // One set collects the ids of six kinds of record, so a shop and a currency may not share a
  // number any more than two shops may. The two seeded values count as taken from the start.
  std::set<int> taken{1, 99999999};
  for (const auto& ids : {Ids(GameDefinitionAsset::Ins()->currencies), Ids(ShopAsset::Ins()->Shops()),
                          Ids(QuestAsset::Ins()->Groups()), Ids(IAPPackageAsset::Ins()->Groups()),
                          Ids(RewardedAdAsset::Ins()->Groups()), Ids(UserPropertyAsset::Ins()->properties.times)}) {
    // insert() reports false in second when the id was present already, and the message then names
    // that id.
    for (const int id : ids) EXPECT_TRUE(taken.insert(id).second) << id;
  }
}

// Assigns the overlay list instead of appending to it, which drops the sample and leaves the data
// folder as the one overlay. A file written to GameAssets below that folder is what the next
// Reload meets.
class FaultyContent : public ContentTest {
 protected:
  FaultyContent() { options.assetOverlays = {options.dataFolder}; }
};

TEST_F(FaultyContent, IsReportedWithItsFileAndField) {
  // Each case pairs a broken file with text that its error must contain: the path of the field, or
  // the line for JSON that ends too soon.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"datas": [{"point": "many"}]})", "datas[0].point"},
      {R"({"groups": [{"refreshConfig": {"type": "Hourly"}}]})", "groups[0].refreshConfig.type"},
      {R"({"datas": [{"require": {"action": {"actionParams": [{}, {}, {}, {}]}}}]})", "actionParams"},
      {R"({"datas": [{}, null]})", "datas[1]"},
      {R"({"datas": [)", "line 1"},
  };
  // An ofstream creates a file but not its folders, and it would fail without throwing if they
  // were missing.
  std::filesystem::create_directories(options.dataFolder / "GameAssets");
  for (const auto& [json, field] : cases) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Reload reads it. Opening it again for the next case truncates the file.
    std::ofstream(options.dataFolder / "GameAssets/QuestAsset.json") << json;
    // If the load succeeds, ErrorOf returns "no error", which holds neither the file name nor the
    // field, so both expectations fail and print it.
    const std::string error = ErrorOf(QuestAsset::Reload);
    EXPECT_NE(error.find("QuestAsset.json"), std::string::npos) << error;
    EXPECT_NE(error.find(field), std::string::npos) << error;
  }
}

TEST_F(FaultyContent, ThatWouldPayWrongStopsTheLoad) {
  // The reload functions of different asset types share one signature, so a plain function pointer
  // lets a single table drive them.
  struct Case {
    const char* asset;
    void (*reload)();
    const char* json;
    const char* message;
  };
  // Between them the cases cover misspelt members, an enum number out of range, required members
  // left out, and a number just past its limit. A minute count of 35791395 would be 2147483700
  // seconds, more than an int can hold.
  const Case cases[] = {
      {"UserPropertyAsset", UserPropertyAsset::Reload,
       R"({"properties": {"stats": [{"id": 1, "name": "Money", "type": "Float", "initvalue": 0.0}]}})",
       R"(properties.stats[0] has the unknown member "initvalue" (did you mean "initValue"?))"},
      {"GameDefinitionAsset", GameDefinitionAsset::Reload, R"({"currencies": [{"id": 101, "maxValeu": 10}]})",
       R"(currencies[0] has the unknown member "maxValeu" (did you mean "maxValue"?))"},
      {"GameDefinitionAsset", GameDefinitionAsset::Reload, R"({"currencies": [{"id": 101, "type": 17}]})",
       "currencies[0].type has the unknown value 17"},
      {"QuestAsset", QuestAsset::Reload,
       R"({"datas": [{"reward": {"currencies": [{"amount": {"min": 5, "max": 5}}]}}]})",
       "datas[0].reward.currencies[0].contentId is missing"},
      {"OnlineRewardAsset", OnlineRewardAsset::Reload, R"({"onlineRewards": [{"id": 1}]})",
       "onlineRewards[0].minutes is missing"},
      {"OnlineRewardAsset", OnlineRewardAsset::Reload, R"({"onlineRewards": [{"id": 1, "minutes": 35791395}]})",
       "onlineRewards[0].minutes should be a whole number from 0 to 35791394"},
  };
  std::filesystem::create_directories(options.dataFolder / "GameAssets");
  for (const Case& each : cases) {
    const std::string file = Format("GameAssets/{0}.json", each.asset);
    std::ofstream(options.dataFolder / file) << each.json;
    // The expected text begins with the path relative to the data folder, as in
    // "GameAssets/QuestAsset.json: datas[0]...", so the file and the field must appear together
    // and in that order.
    EXPECT_PRED_FORMAT2(testing::IsSubstring, file + ": " + each.message, ErrorOf(each.reload));
  }
}

TEST_F(FaultyContent, OnlineMinutesHoldTheirSecondsUpToTheLimit) {
  constexpr int kMost = OnlineRewardDetail::kMostMinutes;
  std::filesystem::create_directories(options.dataFolder / "GameAssets");
  // Format reads doubled braces as literal ones, and {0} takes the limit.
  std::ofstream(options.dataFolder / "GameAssets/OnlineRewardAsset.json")
      << Format(R"({{"onlineRewards": [{{"id": 1, "minutes": {0}}}]}})", kMost);
  OnlineRewardAsset::Reload();
  // 35791394 * 60 is 2147483640, which is 7 below the largest int. One more minute would overflow.
  EXPECT_EQ(OnlineRewardAsset::Require().Find(1)->Seconds(), 2'147'483'640);

  // Made in code, past what content may hold.
  OnlineRewardDetail tier;
  // Values set in code skip the range check of the load, so Seconds() has to clamp by itself. Both
  // inputs give the largest int instead of wrapping to a negative time.
  for (const int minutes : {kMost + 1, std::numeric_limits<int>::max()}) {
    tier.minutes = minutes;
    EXPECT_EQ(tier.Seconds(), std::numeric_limits<int>::max()) << minutes;
  }
}

}  // namespace
}  // namespace kivra
