/*
 * Works out what a screen shows for a reward, its icon, name and amount text, by looking
 * `contentId` up in the catalogue that suits the kind of reward. The base class decides between
 * the icon set in the content and the one that a subclass finds. Icons, the names of currencies
 * and chests, and the view of an item are kept after the first successful lookup, so `contentId`
 * has to be settled before they are asked for. Stat rewards also compute the value that a stat
 * ends up with.
 */
#include "definitions/rewards/rewards.h"

#include "core/extensions/number_ext.h"
#include "definitions/catalogues/chest_asset.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/items/item_asset.h"
#include "definitions/properties/user_property_asset.h"
#include "engine/text/strings.h"

using namespace kivra;

namespace {

constexpr int kAmountDigits = 6;

}  // namespace

Sprite BaseReward::Icon() const {
  if (icon) return icon;
  // An empty sprite counts as not cached, so while `FindIcon` finds nothing, each call searches
  // again.
  if (!cachedIcon) cachedIcon = FindIcon();
  return cachedIcon;
}

std::string BaseReward::AmountString() const {
  // Without `useRange` just the lower bound is shown: 5 to 10 reads as 5 here and as "5~10" below.
  if (!useRange) return NumberExt::ToShortString(amount.min, kAmountDigits, /*precision=*/0);
  return Format("{0}~{1}", Strings::FromNumber(amount.min), Strings::FromNumber(amount.max));
}

void BaseReward::Fields(Archive& a) {
  a.Required("contentId", contentId)("icon", icon)("amount", amount)("useRange", useRange);
}

StatValue StatReward::ApplyTo(StatValue current, int multiplier) const {
  // Multiplied as doubles and then saturated, because the product of two ints can overflow:
  // 2,000,000,000 times 2 gives 2,147,483,647.
  const StatValue total = Saturate<int>(static_cast<double>(value) * multiplier);
  // Converted first, so that the result has the kind of `current` in both modes. With `current`
  // 10, `value` 5 and `multiplier` 2, Addition gives 20 and Override gives 10.
  const StatValue given = total.ConvertedTo(current.Type());
  return applyType == ApplyType::Addition ? current + given : given;
}

Sprite StatReward::FindIcon() const {
  return FieldOf(UserPropertyAsset::Require().FindStat(contentId), &StatDefinition::displayIcon);
}

void StatReward::Fields(Archive& a) {
  BaseReward::Fields(a);
  a("displayName", displayName)("value", value)("applyType", applyType);
}

// Each call draws anew, so a grant should ask once and keep the answer.
bool ItemReward::RandomAbilityAdd() const { return Random::Value() < probability; }

Template ItemReward::Template() const {
  if (type == ItemRewardType::Random) return {};
  if (!view) {
    // If the item is not found, `view` stays null, the result is an empty template and the next
    // call looks again.
    if (const auto item = ItemAsset::Require().Find(contentId)) view = item->UITemplate();
  }
  return view ? view->Source() : engine::Template();
}

std::string ItemReward::DisplayName() const {
  const ItemAsset& catalogue = ItemAsset::Require();
  // `type` decides whether `contentId` is searched among random tables or items, so the two have
  // to be changed together.
  return type == ItemRewardType::Random ? FieldOf(catalogue.FindRandomDetail(contentId), &RandomDetail::displayName)
                                        : FieldOf(catalogue.Find(contentId), &ItemDetail::name);
}

Sprite ItemReward::FindIcon() const {
  const ItemAsset& catalogue = ItemAsset::Require();
  return type == ItemRewardType::Random ? FieldOf(catalogue.FindRandomDetail(contentId), &RandomDetail::icon)
                                        : FieldOf(catalogue.Find(contentId), &ItemDetail::icon);
}

void ItemReward::Fields(Archive& a) {
  BaseReward::Fields(a);
  a("type", type)("definitionId", definitionId)("stats", stats)("probability", probability);
}

std::string CurrencyReward::DisplayName() const {
  // The optional tells a name not yet looked up from an empty one, so even an empty name is
  // fetched just once.
  if (!displayName) displayName = FieldOf(GameDefinitionAsset::Require().FindCurrency(contentId), &BaseData::name);
  return *displayName;
}

Sprite CurrencyReward::FindIcon() const {
  // Returns before `Require`, so a reward without a currency does not need the catalogue.
  if (contentId == kNoId) return {};
  return FieldOf(GameDefinitionAsset::Require().FindCurrency(contentId), &CurrencyDefinition::bigIcon);
}

std::string ChestReward::DisplayName() const {
  if (!displayName) displayName = FieldOf(ChestAsset::Require().Find(contentId), &ChestDetail::displayName);
  return *displayName;
}

Sprite ChestReward::FindIcon() const {
  return FieldOf(ChestAsset::Require().Find(contentId), useKey ? &ChestDetail::keyIcon : &ChestDetail::icon);
}

void ChestReward::Fields(Archive& a) {
  BaseReward::Fields(a);
  a("useKey", useKey);
}
