/*
 * Tests the value types beneath the content: stats and attributes that keep their kind,
 * comparisons, nested ids, property definitions and asset references. Many tests store a value and
 * read it back, since the kind has to survive that as well as the number. The asset reference
 * tests run frames between asking for a load and reading its result.
 */
#include <climits>

#include "definitions/content_test.h"
#include "definitions/properties/comparisons.h"
#include "definitions/properties/user_property_asset.h"
#include "definitions/typed_ids.h"

namespace kivra {
namespace {

class Properties : public ContentTest {};

TEST_F(Properties, StatArithmeticSaturatesAndKeepsTheKindsApart) {
  EXPECT_EQ(StatValue(INT_MAX) + 1, INT_MAX);
  EXPECT_EQ(StatValue(INT_MIN) - 1, INT_MIN);
  // The true result is 2147483648, one more than an int can hold, so it stops at INT_MAX. The
  // float sum of 6e38 stops at the largest float in the same way.
  EXPECT_EQ(StatValue(0) - INT_MIN, INT_MAX);
  EXPECT_EQ(StatValue(3e38f) + 3e38f, std::numeric_limits<float>::max());
  // Conversion cuts towards zero, so -2.7 gives -2 and not -3.
  EXPECT_EQ(StatValue(-2.7f).AsInt(), -2);
  EXPECT_EQ(StatValue(3e38f).AsInt(), INT_MAX);
  // The kind is part of equality, so an Int zero differs from a Float zero, while the two signed
  // float zeros are equal.
  EXPECT_NE(StatValue(0.f), StatValue(0));
  EXPECT_EQ(StatValue(0.f), StatValue(-0.f));

  // The left operand sets the kind, and a right operand of the other kind throws instead of being
  // converted.
  EXPECT_EQ(ErrorOf([] { StatValue(5) + 1.5f; }),
            "Cannot cast this StatValue instance into an integer, because it contains a Float value.");
  EXPECT_EQ(ErrorOf([] { StatValue(1.5f) + 5; }),
            "Cannot cast this StatValue instance into a float, because it contains a Int value.");
}

TEST_F(Properties, AStatKeepsItsKindWhenStored) {
  for (const StatValue value : {StatValue(7), StatValue(7.f), StatValue(0.1f)}) {
    EXPECT_EQ(Parse<StatValue>(Archive::Write(value).Dump()), value);
    // Starts as an Int with another number, so filling it must replace both the kind and the
    // value.
    StatValue filled = 99;
    filled.FillFromDictionary(value.ToDictionary());
    EXPECT_EQ(filled, value);
  }
  // A Float is stored in the integer member by its bit pattern: 1.0f is 0x3F800000, which is
  // 1065353216. Converting the number instead would lose the fraction of 0.1f.
  EXPECT_EQ(StatValue(1.f).ToDictionary().ValueOr("m_IntValue").AsInt(), 1065353216);
}

TEST_F(Properties, AnAttributeNeverChangesItsKind) {
  AttributeValue picture = Sprite("art/kit/icon_coin");
  EXPECT_THROW(picture.SetValue("text"), InvalidCast);
  // The cast to another kind throws, while AsString() gives an empty text for a picture. The cast
  // suits callers that must not go on with the wrong kind.
  EXPECT_THROW((void)static_cast<std::string>(picture), InvalidCast);
  EXPECT_EQ(picture.AsString(), "");
  EXPECT_EQ(static_cast<Sprite>(Archive::Read<AttributeValue>(Archive::Write(picture))), picture.AsSprite());
}

TEST_F(Properties, BothComparisonsPutTheStatOnTheLeft) {
  using enum CompareFunc;
  // Whether 2, 3 and 4 pass against 3.
  const std::pair<CompareFunc, std::string> cases[] = {{None, "yyy"},    {LessThan, "y--"},       {LessOrEqual, "yy-"},
                                                       {Equal, "-y-"},   {GreaterOrEqual, "-yy"}, {Greater, "--y"},
                                                       {NotEqual, "y-y"}};
  for (const auto& [comparison, passes] : cases) {
    StatFilter filter;
    filter.type = comparison;
    filter.value = 3;
    const ComparableValueInt condition{.compareType = comparison, .value = 3};
    for (const int value : {2, 3, 4}) {
      StatDetail stat;
      stat.value = value;
      // The string has one letter for each of 2, 3 and 4, so value - 2 is its index. For LessThan,
      // "y--" says that 2 passes against 3 while 3 and 4 do not. Swapping the operands would turn
      // it into "--y".
      EXPECT_EQ(filter.Satify(stat), passes[value - 2] == 'y') << EnumName(comparison) << value;
      EXPECT_EQ(condition.Compare(value), passes[value - 2] == 'y') << EnumName(comparison) << value;
    }
  }
}

TEST_F(Properties, NestedIdsConvertToTheRecordsOwnId) {
  const ItemId item = 7;
  // A bare number sets just the record's own id and leaves the parent at -1. Comparing with a
  // number or printing uses the own id alone, but two full ids also need equal parents.
  EXPECT_EQ(item.definitionId, -1);
  EXPECT_EQ(item, 7);
  EXPECT_EQ(TutorialStepId(1, 3).ToString(), "3");
  EXPECT_NE(QuestId(1, 5), QuestId(2, 5));
  EXPECT_EQ(Parse<IAPPackageId>(R"({"groupId": 4, "id": 9})"), IAPPackageId(4, 9));
}

TEST_F(Properties, TheMixedListDecidesWhatIsStored) {
  auto definition = Parse<BaseObjectDefinition>(R"({"enums": [{"id": 4}], "attributes": [{"id": 3, "name": "UserId"}],
                                                    "stats": [{"id": 1, "type": "Float"}, {"id": 2}]})");
  // The mixed list puts stats first, then attributes, then enums, whatever their order in the
  // JSON. The rows here are 1, 2, 3 and 4.
  std::vector<PropertyDefinition>& rows = definition.propertyDefinitions;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].ValueType(), "Float");
  EXPECT_FALSE(rows[2].drawSync);
  EXPECT_EQ(rows[3].Id(), 4);

  rows[0].SetSync(false);
  // Row 1 was stat 2. Cloning stores what the mixed list says, so the copy holds it as the
  // attribute "Motto" and keeps stat 1 alone among the stats.
  rows[1].type = PropertyType::Attribute;
  rows[1].SetName("Motto");
  const auto stored = Clone(definition);
  EXPECT_EQ(Ids(stored->stats), std::vector{1});
  EXPECT_FALSE(stored->FindStat(1)->sync);
  EXPECT_TRUE(stored->FindAttribute("Motto"));
  // A cloned definition is given a new id, so code that refers to the old id does not find the
  // copy.
  EXPECT_NE(stored->id, definition.id);
}

TEST_F(Properties, SeedsANewPlayerDefinitionOnceAndRemembersAMiss) {
  auto& asset = Install<UserPropertyAsset>("{}");
  // This miss is what the last lookup of the test depends on: it is remembered.
  EXPECT_FALSE(asset.FindStat(5));
  ASSERT_TRUE(asset.properties.Init());
  // Init() fills an empty definition and returns true, then returns false once there is something
  // to keep, so calling it again cannot add the rows twice.
  EXPECT_FALSE(asset.properties.Init());
  EXPECT_EQ(Clone(asset.properties)->propertyDefinitions.size(), 4u);

  // Changing an id after the lookup does not refresh the remembered miss, so 5 still finds
  // nothing.
  asset.FindStat("Vip")->id = 5;
  EXPECT_FALSE(asset.FindStat(5));
}

TEST_F(Properties, CallersShareOneLoadOfAnAsset) {
  auto detail = Parse<AssetReferenceDetail>(R"({"assetReference": "art/kit/icon_coin"})");
  const auto picture = detail.GetOrLoadAsync<Sprite>();
  // Asks for the wrong type while the first request is still under way. Both wait on the same
  // load, and the mismatch gives an empty result instead of an error.
  const auto wrongKind = detail.GetOrLoadAsync<Template>();
  EXPECT_FALSE(picture.IsDone());

  ASSERT_TRUE(RunUntil([&] { return wrongKind.IsDone(); }));
  EXPECT_EQ(picture.Result().Path(), "art/kit/icon_coin");
  EXPECT_FALSE(wrongKind.Result());
  EXPECT_TRUE(detail.LoadAssetAsync().IsDone());
}

TEST_F(Properties, AFailedLoadFailsEveryCallerAndMayBeTriedAgain) {
  auto detail = Parse<AssetReferenceDetail>(R"({"assetReference": "Late"})");
  const Task<> loads[] = {detail.LoadAssetAsync(), detail.LoadAssetAsync()};
  Frames(2);
  // The error is kept in the shared load, and each caller gets it when reading the result.
  for (const Task<>& load : loads) EXPECT_THROW(load.Result(), std::runtime_error);

  Template::Register(Template("Late", [](Node&) {}));
  // The failed load is not kept as the final answer: once the template is registered, a new
  // request succeeds.
  detail.LoadAssetAsync();
  Frames(2);
  EXPECT_TRUE(detail.AssetAs<Template>());
}

TEST_F(Properties, SettingsAreGivenInPlaceOrByReference) {
  EXPECT_EQ(Parse<FlexibleAsset<Json>>(R"({"directAsset": {"speed": 2}})").Get()["speed"].AsInt(), 2);

  auto referenced = Parse<FlexibleAsset<Json>>(R"({"useReference": true, "assetReference": "GameAssets/ArenaAsset"})");
  // Get() does not start a load, so a referenced setting is null until LoadAssetAsync() has
  // finished. A direct one can be read at once.
  EXPECT_TRUE(referenced.Get().IsNull());
  referenced.LoadAssetAsync();
  Frames(2);
  EXPECT_EQ(referenced.Get()["seasonDuration"].AsInt(), 30);
}

}  // namespace
}  // namespace kivra
