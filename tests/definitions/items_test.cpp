/*
 * Exercises the item catalogue: random tables, lookups by definition and by unlock condition, the
 * properties of a new item, its view, and stored filters. Some tests use the sample items and
 * others install a small catalogue of their own. Random results depend on which items the shared
 * player has unlocked, so the tests set that before they roll.
 */
#include <map>

#include "definitions/catalogues/unlock_content_asset.h"
#include "definitions/content_test.h"
#include "definitions/items/item_asset.h"
#include "definitions/rewards/rewards.h"

namespace kivra {
namespace {

class ItemCatalogue : public ContentTest {
 protected:
  static constexpr int kRolls = 4000;

  /// The share of the rolls that gave each item, and under -1 the share that gave nothing.
  static std::map<int, double> Roll(int tableId) {
    // The fixed seed makes the shares the same on each run, so the tolerance of 0.02 cannot fail
    // by chance now and then.
    Random::Seed(7);
    std::map<int, double> shares;
    for (int i = 0; i < kRolls; ++i) {
      const auto outcome = ItemAsset::Ins()->FindRandomDetail(tableId)->DoRandom();
      // An item rolled 2000 times out of 4000 ends at 0.5. The empty result gets a key of its own,
      // so the shares add up to 1.
      shares[outcome ? outcome->contentId : -1] += 1.0 / kRolls;
    }
    return shares;
  }
};

TEST_F(ItemCatalogue, ANestedTableRollsByWeightAndNeverGivesALockedItem) {
  constexpr int kSurprise = 1301;
  player->unlocked = {kSpark, kLuckyStar, kPrism};
  auto shares = Roll(kSurprise);
  // Has to come before the lookups, since operator[] adds a missing key. Three entries mean that
  // no roll came up empty and none gave the locked cup.
  EXPECT_EQ(shares.size(), 3u);
  EXPECT_NEAR(shares[kSpark], 0.5, 0.02);
  EXPECT_NEAR(shares[kLuckyStar], 0.3, 0.02);
  EXPECT_NEAR(shares[kPrism], 0.2, 0.02);

  player->unlocked.insert(kGoldenCup);
  shares = Roll(kSurprise);
  // The two shares add up to the 0.2 that Prism had while the cup was locked. The nested table
  // keeps its weight in the outer one and divides it 1 to 3 between its open items.
  EXPECT_NEAR(shares[kPrism], 0.05, 0.02);
  EXPECT_NEAR(shares[kGoldenCup], 0.15, 0.02);
}

TEST_F(ItemCatalogue, AFaultyTableGivesAnItemOrNothing) {
  const auto& catalogue = Install<ItemAsset>(R"({"itemRandoms": [
    {"id": 1, "randoms": [{"type": "SubRandom", "contentId": 1}]},
    {"id": 2, "randoms": [{"type": "SubRandom", "contentId": 404}]},
    {"id": 3, "randoms": [{"contentId": 8}]},
    {"id": 4, "randoms": [{"type": "SubRandom", "contentId": 5, "weight": 0}]},
    {"id": 5, "randoms": [{"contentId": 9, "weight": 0}]}]})");
  // Opens item 9 but not item 8, so table 3 has nothing to give, while table 4 can reach 9 through
  // table 5 although both weights are 0.
  player->unlocked = {9};

  EXPECT_FALSE(catalogue.FindRandomDetail(1)->DoRandom()) << "a cycle";
  EXPECT_FALSE(catalogue.FindRandomDetail(2)->DoRandom()) << "a missing table";
  EXPECT_FALSE(catalogue.FindRandomDetail(3)->DoRandom()) << "only locked items";
  EXPECT_EQ(catalogue.FindRandomDetail(4)->DoRandom()->contentId, 9) << "no weight at all";
}

TEST_F(ItemCatalogue, DropsItemsWithoutADefinition) {
  // Item 6 names definition 2, which the catalogue lacks. It is dropped without an error, and its
  // neighbours keep their order.
  auto& catalogue = Install<ItemAsset>(R"({"definitions": [{"id": 1, "name": "Hat"}],
    "items": [{"id": 5, "definitionId": 1}, {"id": 6, "definitionId": 2}, {"id": 7, "definitionId": 1}]})");
  EXPECT_FALSE(catalogue.Find(6));
  EXPECT_EQ(Ids(catalogue.FindByDefinition(1)), (std::vector{5, 7}));
  // The optional predicate narrows the match further: of 5 and 7, just 7 is greater than 5.
  EXPECT_EQ(Ids(catalogue.FindByDefinition("Hat", [](const ItemDetail& item) { return item.id > 5; })), std::vector{7});
  EXPECT_TRUE(catalogue.FindByDefinition("Shoe").empty());
}

TEST_F(ItemCatalogue, ANewItemGetsAValueForEachProperty) {
  enum class Rarity { Unknown, Common, Rare };
  constexpr int kPower = 1191, kRarity = 1192;
  const ItemDefinition& booster = *ItemAsset::Ins()->FindDefinition("Booster");

  // Building an item from its definition copies the capacity and creates a stat or enum entry with
  // its starting value for the properties read below.
  ItemDetail item(booster);
  EXPECT_EQ(item.capacity, 99);
  EXPECT_EQ(item.Stat(kPower)->value, StatValue(1));
  EXPECT_EQ(item.EnumDetail(kRarity)->name, "Common");

  // The stored name is matched to the enumerators with regard to case, and a name that matches
  // none gives Unknown instead of throwing.
  item.EnumDetail(kRarity)->name = "rare";
  EXPECT_EQ(item.Type<Rarity>(kRarity), Rarity::Unknown);
  item.EnumDetail(kRarity)->name = "Rare";
  EXPECT_EQ(item.Type<Rarity>(kRarity), Rarity::Rare);

  // A clone owns its stats, so writing 5 to it leaves the original at 1.
  Clone(item)->Stat(kPower)->value = 5;
  EXPECT_EQ(item.Stat(kPower)->value, StatValue(1));
}

TEST_F(ItemCatalogue, FindsTheItemsThatAConditionOpens) {
  const auto condition = ItemAsset::Ins()->Find(kGoldenCup)->UnlockContent()->UnlockCondition();
  EXPECT_EQ(Ids(ItemAsset::Ins()->FindByUnlockCondition(*condition)), std::vector{kGoldenCup});
}

TEST_F(ItemCatalogue, AnItemsViewIsMadeOnceAndItsCopiesShowTheItem) {
  struct Card : UIItemDetail {
    int itemId = 0;
    void SetItemDetail(std::shared_ptr<ItemDetail> itemDetail) override { itemId = itemDetail->id; }
  };
  const auto spark = ItemAsset::Ins()->Find(kSpark);
  // Without a template on the definition there is no view to make, and the result is empty.
  EXPECT_FALSE(spark->UITemplate());

  spark->Definition()->uiTemplate = Template("Card", [](Node& node) { node.Add<Card>(); });
  const Ref<Node> view = spark->UITemplate();
  EXPECT_EQ(view->name, "Spark");
  // The second call returns the same node, so a change made to the view is seen by whoever asks
  // for it later.
  EXPECT_EQ(spark->UITemplate(), view);

  ItemReward reward;
  reward.contentId = kSpark;
  // itemId starts at 0, so finding 1101 in the instantiated copy shows that the item has reached
  // it.
  EXPECT_EQ(reward.Template().Instantiate().GetInChildren<Card>()->itemId, kSpark);
}

TEST_F(ItemCatalogue, AFilterFindsWhatItWasStoredWith) {
  auto filter = Parse<ItemFilter>(R"({"statFilters": [{"name": "Power", "value": 3}], "enumFilters": [{"id": 2}]})");
  EXPECT_EQ(filter.GetStatFilter("Power").value, StatValue(3));
  filter.RemoveEnumFilter(2);
  EXPECT_TRUE(filter.EnumFilters().empty());
  // Asking for a filter that is gone throws, so callers cannot mistake it for an empty one.
  EXPECT_THROW(filter.GetEnumFilter(2), std::out_of_range);
}

}  // namespace
}  // namespace kivra
