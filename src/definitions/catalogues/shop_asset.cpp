/*
 * Serialises shops, their items and their definitions, and keeps the links between them. A shop
 * and its definition are separate records joined by `definitionId`, so lookups go from one to the
 * other and both RemoveShop overloads take out the pair. A layer's version of a shop is found by
 * the shop's own id, not by its definition's.
 */
#include "definitions/catalogues/shop_asset.h"

#include "definitions/layers/layer_asset.h"

namespace kivra {

void ShopDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  a("type", type)("itemDefinitionId", itemDefinitionId);
}

void ShopRotateConfig::Fields(Archive& a) { a("enabled", enabled)("maxSlot", maxSlot)("period", period); }

std::shared_ptr<ShopDefinition> ShopDetail::GetDefinition(int shopDefinitionId) const {
  // Goes through the singleton, so a shop can resolve its definition only while a ShopAsset is in
  // place.
  return ShopAsset::Require().FindShopDefinition(shopDefinitionId);
}

ShopItemType ShopDetail::ItemType() const { return FieldOf(Definition(), &ShopDefinition::type); }

std::string ShopDetail::ToString() const { return FieldOf(Definition(), &ShopDefinition::name); }

void ShopDetail::Fields(Archive& a) {
  BaseDetail::Fields(a);
  // `template` is a C++ keyword, hence the underscore on the member but not on the stored key.
  a("displayName", displayName)("refreshConfig", refreshConfig)("type", type)("template", template_);
  a("activeOnLoad", activeOnLoad)("replaceTemplate", replaceTemplate)("layerEnabled", layerEnabled)("sync", sync);
  a("removeItemOutStock", removeItemOutStock);
}

void ShopItemDetail::Fields(Archive& a) {
  BaseData::Fields(a);
  a("shopId", shopId)("icon", icon)("filteredId", filteredId)("contentId", contentId)("contentValue", contentValue);
  a("quantity", quantity)("slot", slot)("template", template_)("kind", kind)("type", type)("price", price);
  a("trackingId", trackingId);
}

std::shared_ptr<ShopDefinition> ShopAsset::FindShopDefinition(int id) const { return FindById(shopDefinitions, id); }

std::shared_ptr<ShopDefinition> ShopAsset::FindShopDefinition(std::string_view name) const {
  return FindByName(shopDefinitions, name);
}

std::shared_ptr<ShopDetail> ShopAsset::FindShop(const ShopDefinition& shopDefinition) const {
  // Matches on the definition's id, not its name, so renaming a definition does not break the
  // link.
  return FindBy(groups, &ShopDetail::definitionId, shopDefinition.id);
}

std::shared_ptr<ShopLayer> ShopAsset::GetShopLayer(const std::shared_ptr<LayerDetail>& layer,
                                                   const ShopDetail& shopDetail) const {
  // A shop with `layerEnabled` off gets null even if the layer lists it.
  if (!layer || !shopDetail.layerEnabled) return nullptr;
  return FindBy(layer->shops, &ShopLayer::shopId, shopDetail.id);
}

// The pointer is taken by value, which keeps the shop alive after its group is removed;
// `definitionId` is still read from it on the next line.
void ShopAsset::RemoveShop(std::shared_ptr<ShopDetail> shopDetail) {
  RemoveGroup(shopDetail->id);
  std::erase(shopDefinitions, FindShopDefinition(shopDetail->definitionId));
}

void ShopAsset::RemoveShop(std::shared_ptr<ShopDefinition> shopDefinition) {
  // The shop has to be looked up from the definition first. A definition that no shop uses is
  // simply erased.
  if (const auto shop = FindShop(*shopDefinition)) RemoveGroup(shop->id);
  // Compares pointers, so the argument must be the stored record itself; a clone with the same id
  // would erase nothing.
  std::erase(shopDefinitions, shopDefinition);
}

void ShopAsset::Fields(Archive& a) {
  BaseGroupAsset::Fields(a);
  LayerFields(a);
  a("shopDefinitions", shopDefinitions);
}

}  // namespace kivra
