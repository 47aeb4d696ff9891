/*
 * Builds a catalogue item from its definition, finds and edits its property values, and makes its
 * view. The constructor adds one value for each property in the definition's five lists, and the
 * lookups then find these by property id. Unlock content, parsed enum choices and the view are
 * worked out on first request and kept in the item. The definition and the unlock content are
 * fetched from their own assets.
 */
#include "definitions/items/item_detail.h"

#include "core/extensions/list_ext.h"
#include "definitions/catalogues/unlock_content_asset.h"
#include "definitions/items/item_asset.h"
#include "engine/text/strings.h"

namespace kivra {
namespace {

template <class Value, class Property>
void AddValue(Records<Value>& values, const Property& property) {
  // The new value must carry the id of its property, because the lookups and `RemoveValue` compare
  // ids. Adding a property twice gives two values.
  values.push_back(std::make_shared<Value>(property));
}

template <class Value>
void RemoveValue(Records<Value>& values, int propertyId) {
  ListExt::Remove(values, [&](const auto& value) { return value->id == propertyId; });
}

/// A template of `view` with `item` in it. Nodes are copied through their template, so the item must be part of it.
Template ViewOf(std::shared_ptr<ItemDetail> item, Template view) {
  // Both captures are copies, so the item and its view stay valid for as long as the template can
  // be instantiated.
  return Template(item->name, [item, view](Node& node) {
    Node& content = view.Instantiate(node);
    // The outer node takes the content's size before the content is stretched to fill it.
    node.SetSize(content.Size());
    content.Stretch().Get<UIItemDetail>()->SetItemDetail(item);
  });
}

}  // namespace

// The amount and the capacity are copied, so a later change to the definition does not reach items
// already made.
ItemDetail::ItemDetail(const ItemDefinition& definition)
    : BaseDetail(definition), initAmount(definition.init), capacity(definition.capacity) {
  // Entries are dereferenced untested here and below, so the definition's lists must not hold
  // null.
  for (const auto& property : definition.stats) AddStat(*property);
  for (const auto& property : definition.attributes) AddAttr(*property);
  for (const auto& property : definition.refs) AddRef(*property);
  for (const auto& property : definition.assetRefs) AddAssetReference(*property);
  for (const auto& property : definition.enums) AddEnum(*property);
}

std::shared_ptr<ItemDefinition> ItemDetail::GetDefinition(int itemDefinitionId) const {
  return ItemAsset::Require().FindDefinition(itemDefinitionId);
}

std::shared_ptr<StatDetail> ItemDetail::Stat(int statId) const { return FindById(stats, statId); }
void ItemDetail::AddStat(const StatDefinition& definition) { AddValue(stats, definition); }
void ItemDetail::RemoveStat(const StatDefinition& definition) { RemoveValue(stats, definition.id); }

std::shared_ptr<AttributeDetail> ItemDetail::Attr(int attributeId) const { return FindById(attributes, attributeId); }
void ItemDetail::AddAttr(const AttributeDefinition& definition) { AddValue(attributes, definition); }
void ItemDetail::RemoveAttr(const AttributeDefinition& definition) { RemoveValue(attributes, definition.id); }

std::shared_ptr<AssetReferenceDetail> ItemDetail::AssetReference(int propertyId) const {
  return FindById(assetReferences, propertyId);
}
std::shared_ptr<AssetReferenceDetail> ItemDetail::AssetReference(const AssetReferenceDefinition& definition) const {
  return AssetReference(definition.id);
}
void ItemDetail::AddAssetReference(const AssetReferenceDefinition& definition) {
  AddValue(assetReferences, definition);
}
void ItemDetail::RemoveAssetReference(const AssetReferenceDefinition& definition) {
  RemoveValue(assetReferences, definition.id);
}

std::shared_ptr<ReferenceDetail> ItemDetail::Reference(int propertyId) const { return FindById(refs, propertyId); }
std::shared_ptr<ReferenceDetail> ItemDetail::Reference(const ReferenceDefinition& definition) const {
  return Reference(definition.id);
}
void ItemDetail::AddRef(const ReferenceDefinition& definition) { AddValue(refs, definition); }
void ItemDetail::RemoveRef(const ReferenceDefinition& definition) { RemoveValue(refs, definition.id); }

std::shared_ptr<EnumDetail> ItemDetail::EnumDetail(int enumId) const { return FindById(enums, enumId); }
void ItemDetail::AddEnum(const EnumPropertyDefinition& definition) { AddValue(enums, definition); }
void ItemDetail::RemoveEnum(const EnumPropertyDefinition& definition) { RemoveValue(enums, definition.id); }

int ItemDetail::EnumValue(int enumId, std::optional<int> (*parseName)(std::string_view)) const {
  if (const int* known = enumMap.Find(enumId)) return *known;

  const auto choice = EnumDetail(enumId);
  if (!choice) return 0;
  // The name is tried first. A text that `parseName` does not know, such as "3", is then read as
  // the number 3.
  std::optional<int> value = parseName(choice->name);
  if (!value) value = Strings::ParseInt(choice->name);
  // Only a successful parse is kept. A text that is neither name nor number gives 0 and is parsed
  // again at the next call.
  if (value) enumMap[enumId] = *value;
  return value.value_or(0);
}

std::shared_ptr<UnlockContentDetail> ItemDetail::UnlockContent() const {
  // Content given to `SetUnlockContent` is returned here without asking the definition.
  if (unlockContent) return unlockContent;

  const auto definition = Definition();
  if (definition && definition->unlockedByProgress) {
    // If nothing is found the pointer stays null, and the next call asks the asset again.
    unlockContent = UnlockContentAsset::Require().FindContent(unlockContentId);
  }
  return unlockContent;
}

void ItemDetail::SetUnlockContent(std::shared_ptr<UnlockContentDetail> content) {
  // The id has to be read before the next line moves `content` away. It is what `Fields` stores,
  // while the pointer only saves a lookup.
  unlockContentId = content ? content->id : kNoId;
  unlockContent = std::move(content);
}

Ref<Node> ItemDetail::UITemplate() {
  const auto definition = Definition();
  if (!definition || !definition->uiTemplate) return nullptr;
  // The item must be owned by a `std::shared_ptr` by now, or `shared_from_this` throws
  // `std::bad_weak_ptr`. Later calls return the same node.
  if (!uiTemplate)
    uiTemplate = ViewOf(shared_from_this(), definition->uiTemplate).Instantiate(EnsureTemplateContainer());
  return uiTemplate;
}

Node& ItemDetail::EnsureTemplateContainer() {
  // Taken by reference, so the node made below is stored in the shared slot and the other items
  // use the same parent.
  Ref<Node>& container = *uiTemplateContainer;
  if (!container) container = Scene::Persistent().AddChild("Item Templates").SetActive(false);
  return *container;
}

void ItemDetail::Fields(Archive& a) {
  BaseDetail::Fields(a);
  // The parsed enum numbers, the unlock content and the view are left out, as they can be derived
  // again from the fields stored here.
  a("displayName", displayName)("icon", icon)("initAmount", initAmount)("capacity", capacity)("active", active);
  a("unlockContentId", unlockContentId)("stats", stats)("refs", refs)("attributes", attributes);
  a("assetReferences", assetReferences)("enums", enums)("extendConfig", extendConfig);
}

}  // namespace kivra
