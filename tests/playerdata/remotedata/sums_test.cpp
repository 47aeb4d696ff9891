/*
 * Works through the three steps that merge a numeric save field between a device and the cloud. A
 * dotted path is first matched to a line of the sum table, and its stored value is judged against
 * limits. The change made on this device is then reckoned from the cloud value it last knew, and
 * that change is finally added to the cloud's value inside a range. The steps are tested apart,
 * from tables of plain numbers, so no test relies on the result of another.
 */
#include "playerdata/remotedata/sums.h"

#include <cmath>

namespace kivra::remotedata {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kEndless = std::numeric_limits<double>::infinity();

TEST(Sums, TheTableSaysWhichFieldsAreSumsAndHowTheirValuesRead) {
  struct Case {
    const char* path;
    /// The line that answers for it, or null where it is no sum.
    const char* line;
    /// Stored values, and what this build makes of each under a limit of 10.
    std::vector<std::pair<double, SumReading>> readings;
  };
  using enum SumReading;
  // A star stands for one segment that is not empty, so "Items..Amount" and "Items.42.Amount.x"
  // find no line. Fractions are accepted for currencies and stats, while 2.5 of an item cannot be
  // right.
  const Case cases[] = {
      {"Currencies.11",
       "Currencies.*",
       {{0, kFits},
        {2.5, kFits},
        {10, kFits},
        {1500, kBeyondLimit},
        {-5, kCannotBeRight},
        {kNaN, kCannotBeRight},
        {kEndless, kCannotBeRight}}},
      {"Items.42.Amount",
       "Items.*.Amount",
       {{3, kFits}, {8000, kBeyondLimit}, {2.5, kCannotBeRight}, {-1, kCannotBeRight}}},
      {"ChestKeys.51.Amount", "ChestKeys.*.Amount", {{4, kFits}, {4.5, kCannotBeRight}}},
      {"TotalPurchase", "TotalPurchase", {{1, kFits}, {-1, kCannotBeRight}}},
      {"Stores.7.Packages.70.PurchaseCount", "Stores.*.Packages.*.PurchaseCount", {{2, kFits}}},
      {"Stores.7.Packages.70.Quantity", "Stores.*.Packages.*.Quantity", {{0, kFits}, {-1, kCannotBeRight}}},
      {"QuestGroups.3.Quests.31.Progress", "QuestGroups.*.Quests.*.Progress", {{5, kFits}, {0.5, kCannotBeRight}}},
      {"QuestGroups.3.Point", "QuestGroups.*.Point", {{4, kFits}}},
      {"OnlineReward.DurationTime", "OnlineReward.DurationTime", {{6, kFits}, {-6, kCannotBeRight}}},
      {"Shops.2.ShopItems.21.Quantity", "Shops.*.ShopItems.*.Quantity", {{3, kFits}}},
      {"Stats.25", "Stats.*", {{2.5, kFits}}},
      {"Items.42", nullptr, {}},
      {"Items.42.Locked", nullptr, {}},
      {"Items.42.Amount.x", nullptr, {}},
      {"Items..Amount", nullptr, {}},
      {"Currencies", nullptr, {}},
      {"Attributes.32", nullptr, {}},
      {"LoginDay", nullptr, {}},
      {"Arena.Level", nullptr, {}},
      {"TotalPurchases", nullptr, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    const Sum* sum = FindSum(test.path);
    // This has to be an assertion that ends the test, because the loop below dereferences sum.
    // Rows without a line list no readings, so a null sum is not dereferenced there.
    ASSERT_EQ(sum ? std::string(sum->path) : "none", test.line ? test.line : "none");
    for (const auto& [stored, reading] : test.readings) {
      EXPECT_EQ(ReadSum(*sum, {.highest = 10}, stored), reading) << stored;
    }
    if (sum) EXPECT_EQ(ReadSum(*sum, {}, std::nullopt), kMissing);
  }
  // Content narrows a line for one entry: a stat's own range and kind.
  const Sum& stats = *FindSum("Stats.26");
  EXPECT_EQ(ReadSum(stats, {.whole = true}, 2.5), kCannotBeRight);
  EXPECT_EQ(ReadSum(stats, {.lowest = 1}, 0), kCannotBeRight);
  // The lowest bound belongs to the range: -5 fits here, though the table above turns it away for
  // a currency without such a bound.
  EXPECT_EQ(ReadSum(stats, {.lowest = -5}, -5), kFits);
}

TEST(Sums, ThisDevicesChangeIsReckonedFromTheLastValueOfTheCloudsThatItKnows) {
  using enum KeptSum::Case;
  struct Case {
    const char* story;
    std::optional<KeptSum> kept;
    std::optional<double> seen;
    /// The cloud holds 550, and the document's own save 530.
    double change;
  };
  // The numbers follow from the kept case: 560 - 550 = 10 once the sent value has arrived, 560 -
  // 520 = 40 and 560 - 480 = 80 from the kept pair, and 530 - 500 = 30 when nothing was kept. With
  // no value seen there is nothing to subtract from, so the change is 0 and not 530.
  const Case cases[] = {
      {"the kept change stands: the value read is the kept one", KeptSum{kStands, 550}, 500, 0},
      {"the cloud holds a value that this device sent", KeptSum{kArrived, 560}, 500, 10},
      {"the last value sent may have arrived", KeptSum{kMayHaveArrived, 560, 520}, 500, 40},
      {"the kept change comes before the document's pair", KeptSum{kBase, 560, 480}, 500, 80},
      {"the unsent changes were lost: the document's own and what it saw", std::nullopt, 500, 30},
      {"it never saw the cloud's value", std::nullopt, std::nullopt, 0},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ThisDevicesChange(530, 550, test.kept, test.seen), test.change) << test.story;
  }
}

TEST(Sums, AChangeAddsToTheCloudsValueAndPlayStopsAddingAtThisBuildsLimit) {
  struct Case {
    const char* story;
    double stored, change, merged;
  };
  // The limit holds back gains but does not cut what is stored: 990 + 30 stops at 1000, while 1500
  // stays 1500. At the lower end 20 - 30 gives 0, not -10.
  const Case cases[] = {
      {"a gain", 500, 30, 530},
      {"a spend", 500, -30, 470},
      {"a spend beyond what is left", 20, -30, 0},
      {"a gain up to the limit", 990, 30, 1000},
      {"a newer build's value stays", 1500, 0, 1500},
      {"a gain on top of it adds nothing", 1500, 30, 1500},
      {"a spend takes from it", 1500, -30, 1470},
  };
  for (const Case& test : cases) EXPECT_EQ(AddChange(test.stored, test.change, 0, 1000), test.merged) << test.story;
}

}  // namespace
}  // namespace kivra::remotedata
