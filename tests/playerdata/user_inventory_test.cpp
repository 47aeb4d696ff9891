/*
 * Checks how the inventory limits amounts, tells distinct items apart, finds items by class and
 * unlocks them by condition. An item is known by its id; one with stat values of its own gets a
 * separate id and is found again through those values, even after a restart. The tests change
 * items through UserInventory and compare the returned objects, the reported changes and the
 * logged errors.
 */
#include "definitions/catalogues/unlock_content_asset.h"
#include "playerdata/player_fixture.h"

namespace kivra {
namespace {

// No item in the inventory belongs to this class, so a query for it gives null and not an empty
// list.
class Boot final : public Item {};

using UserInventoryTest = PlayerFixture;

TEST_F(UserInventoryTest, AmountsStopAtTheirLimitsAndReportTheRealChange) {
  std::vector<int> changes;
  const auto record = [&](auto&, int change) { changes.push_back(change); };
  UserInventory::Ins()->onItemAdded.Connect(scope, record);
  UserInventory::Ins()->onItemRemoved.Connect(scope, record);
  UserInventory::Ins()->OnChestKeyUpdated.Connect(scope, record);
  int notified = 0;
  UserInventory::Ins()->Subscribe("kivra::Hat", {scope, [&](BaseUserData&) { ++notified; }}, false);

  constexpr int kMost = std::numeric_limits<int>::max();
  // The cap starts at 3 and holds at most 5. Taking 10 removes 3, adding 9 adds 5, and the last 1
  // finds it full and is not reported.
  for (const int value : {-10, 9, 1}) UserInventory::Find(kCap)->AddAmount(value);
  // Keys stop at the largest int instead of overflowing: after 2, adding kMost brings only kMost -
  // 2. Taking 1 from none is reported too, as a change of 0.
  for (const int value : {2, kMost, -kMost, -1}) UserInventory::FindOrCreateChestKey(kChest)->AddAmount(value);
  EXPECT_EQ(changes, (std::vector{-3, 5, 2, kMost - 2, -kMost, 0}));
  EXPECT_EQ(notified, 3);
}

TEST_F(UserInventoryTest, DistinctItemsAreFoundAgainByTheirValuesAfterARestart) {
  const DistinctStats weak{{kPower, 1}}, strong{{kPower, 9}};
  const DistinctEnums red{{7, 2}};
  const int weakId = UserInventory::FindOrCreate(kSword, weak)->Id();
  const int strongId = UserInventory::FindOrCreate(kSword, strong, red)->Id();
  const int capId = UserInventory::FindOrCreate<Hat>(kCap, strong)->Id();
  EXPECT_NE(weakId, strongId);

  Restart();
  EXPECT_EQ(UserInventory::FindOrCreate(kSword, weak)->Id(), weakId);
  EXPECT_EQ(UserInventory::FindByDetail(kSword, strong, red)->Id(), strongId);
  EXPECT_EQ(UserInventory::FindOrCreate<Hat>(kCap, strong)->Id(), capId);
  // Enum values without stats do not make a distinct sword here, so the plain one comes back under
  // the content's own id.
  EXPECT_EQ(UserInventory::FindOrCreate(kSword, red)->Id(), kSword);
  // Stats and enums must both match. The weak sword has no enums, so this finds nothing although
  // its stats are right.
  EXPECT_FALSE(UserInventory::FindByDetail(kSword, weak, red));
  EXPECT_EQ(UserInventory::FindAllByDetail(kSword, weak)->size(), 1u);
}

TEST_F(UserInventoryTest, QueriesGoByTheClassName) {
  EXPECT_EQ(UserInventory::FindAll<Hat>()->size(), 2u);
  EXPECT_EQ(UserInventory::FindAll<Hat>([](const Hat& hat) { return hat.Amount() > 0; })->size(), 1u);
  EXPECT_FALSE(UserInventory::FindAll<Boot>() || UserInventory::Find<Hat>(kSword));
  EXPECT_THROW(UserInventory::FindOrCreate(999), std::invalid_argument);

  // The wanted id belongs to the cap, so the sword is created under another id, an error is logged
  // and the cap keeps its amount.
  EXPECT_NE(UserInventory::Create(kSword, /*customId=*/kCap)->Id(), kCap);
  EXPECT_TRUE(TakeError("Item with Id 41 exists"));
  EXPECT_EQ(UserInventory::Find<Hat>(kCap)->Amount(), 3);

  UserInventory::RemoveAll<Hat>();
  EXPECT_FALSE(UserInventory::Find(kCap));
  EXPECT_TRUE(UserInventory::Find(kSword));
}

TEST_F(UserInventoryTest, AConditionUnlocksOnlyTheItemsThatWaitForIt) {
  const auto condition = std::make_shared<UnlockConditionDetail>("Level 5");
  const auto content = std::make_shared<UnlockContentDetail>("Crown");
  content->SetUnlockCondition(condition);
  // This makes every hat wait for progress, but the condition is tied to the crown alone, so the
  // cap stays locked.
  ItemAsset::Require().FindDefinition("Hat")->unlockedByProgress = true;
  ItemAsset::Require().Find(kCrown)->SetUnlockContent(content);

  EXPECT_EQ(UserInventory::Ins()->UnlockItems(condition), Records<Item>{UserInventory::Find(kCrown)});
  // The crown is already unlocked, so the same condition has nothing left to return.
  EXPECT_TRUE(UserInventory::Ins()->UnlockItems(condition).empty());
  EXPECT_TRUE(UserInventory::Find(kCap)->Locked());
}

}  // namespace
}  // namespace kivra
