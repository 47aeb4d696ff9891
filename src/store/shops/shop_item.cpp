/*
 * Resolves an offer to what it sells and keeps its stock. The helpers look the content id up in
 * the catalogue that fits the offer's type, and the icon, the view and the content check are built
 * on them; stock changes are signalled to the shop.
 */
#include "store/shops/shop_item.h"

#include "definitions/catalogues/chest_asset.h"
#include "definitions/game/game_definition_asset.h"
#include "definitions/items/item_asset.h"

namespace kivra {
namespace {

// Each is null for an offer of another type.

std::shared_ptr<CurrencyDefinition> CurrencyOf(const ShopItem& offer) {
  if (offer.Detail()->type != ShopItemType::Currency) return nullptr;
  return GameDefinitionAsset::Require().FindCurrency(offer.ContentId());
}

std::shared_ptr<ChestDetail> ChestOf(const ShopItem& offer) {
  return offer.Detail()->type == ShopItemType::Chest ? ChestAsset::Require().Find(offer.ContentId()) : nullptr;
}

std::shared_ptr<ItemDetail> ItemOf(const ShopItem& offer) {
  const ShopItemType type = offer.Detail()->type;
  // Until a roll has given an id, ContentId() falls back to the id of the random table, which is
  // not an item id.
  const bool isItem = type == ShopItemType::Item || (type == ShopItemType::Random && offer.DrawnId() != kNoId);
  return isItem ? ItemAsset::Require().Find(offer.ContentId()) : nullptr;
}

}  // namespace

// The definition is moved into detail last, as the members are declared, so the others can still
// read it.
ShopItem::ShopItem(std::shared_ptr<ShopItemDetail> definition)
    : detailId(definition->id),
      quantity(definition->quantity),
      contentId(GetContentId(*definition)),
      detail(std::move(definition)) {}

int ShopItem::GetContentId(const ShopItemDetail& definition) {
  if (definition.type != ShopItemType::Random) return kNoId;
  const auto table = ItemAsset::Require().FindRandomDetail(definition.contentId);
  const auto rolled = table ? table->DoRandom() : nullptr;
  return rolled ? rolled->contentId : kNoId;
}

bool ShopItem::HasContent() const {
  return detail->type == ShopItemType::All || CurrencyOf(*this) || ItemOf(*this) || ChestOf(*this);
}

Sprite ShopItem::Icon() const {
  if (detail->icon) return detail->icon;
  if (const auto currency = CurrencyOf(*this)) return currency->bigIcon;
  if (const auto chest = ChestOf(*this)) return chest->icon;
  return FieldOf(ItemOf(*this), &ItemDetail::icon);
}

Template ShopItem::ItemPrefab() const {
  const auto item = ItemOf(*this);
  const Ref<Node> view = item ? item->UITemplate() : nullptr;
  return view ? view->Source() : Template();
}

void ShopItem::AddQuantity(int amount) {
  // Without this check, selling one of an endless offer would turn -1 into 0, which means sold
  // out.
  if (quantity == kUnlimited) return;
  quantity = std::max(0, quantity + amount);
  OnUpdated.Raise(*this);
}

void ShopItem::Restore(int stock, int drawnId) {
  quantity = stock;
  contentId = drawnId;
}

}  // namespace kivra
