/*
 * Keeps two views of a definition's properties in step: typed lists, which are stored and
 * searched, and one mixed list. Writing first rebuilds the typed lists from the mixed one, and
 * reading ends by rebuilding the mixed list from the typed ones. A new kind of property needs its
 * place in `Fields` and in both rebuilding methods.
 */
#include "definitions/properties/object_definition.h"

namespace kivra {

// This and the other look-ups search the typed lists, so a property added only to
// `propertyDefinitions` is not found until a write has refilled them.
std::shared_ptr<StatDefinition> BaseObjectDefinition::FindStat(int statId) const { return FindById(stats, statId); }

std::shared_ptr<StatDefinition> BaseObjectDefinition::FindStat(std::string_view statName) const {
  return FindByName(stats, statName);
}

std::shared_ptr<AttributeDefinition> BaseObjectDefinition::FindAttribute(int attributeId) const {
  return FindById(attributes, attributeId);
}

std::shared_ptr<AttributeDefinition> BaseObjectDefinition::FindAttribute(std::string_view attributeName) const {
  return FindByName(attributes, attributeName);
}

std::shared_ptr<ReferenceDefinition> BaseObjectDefinition::FindRef(int refId) const { return FindById(refs, refId); }

std::shared_ptr<ReferenceDefinition> BaseObjectDefinition::FindRef(std::string_view refName) const {
  return FindByName(refs, refName);
}

std::shared_ptr<EnumPropertyDefinition> BaseObjectDefinition::FindEnum(int enumId) const {
  return FindById(enums, enumId);
}

std::shared_ptr<EnumPropertyDefinition> BaseObjectDefinition::FindEnum(std::string_view enumName) const {
  return FindByName(enums, enumName);
}

std::shared_ptr<SynchronizableTimeDefinition> BaseObjectDefinition::FindTime(int timeId) const {
  return FindById(times, timeId);
}

std::shared_ptr<SynchronizableTimeDefinition> BaseObjectDefinition::FindTime(std::string_view timeName) const {
  return FindByName(times, timeName);
}

void BaseObjectDefinition::Fields(Archive& a) {
  // This must come before the lists are archived, or changes to `propertyDefinitions` would not be
  // stored.
  if (!a.IsReading()) OnBeforeSerialize();
  BaseDefinition::Fields(a);
  a("stats", stats)("attributes", attributes)("assetRefs", assetRefs)("refs", refs)("enums", enums)("times", times);
  if (a.IsReading()) OnAfterDeserialize();
}

void BaseObjectDefinition::OnBeforeSerialize() {
  // `kind` and `slot` must belong together: the slot is pushed for each entry of that kind,
  // without a check that it is filled.
  const auto refill = [this](auto& list, PropertyType kind, auto slot) {
    list.clear();
    for (const PropertyDefinition& property : propertyDefinitions) {
      if (property.type == kind) list.push_back(property.*slot);
    }
  };
  refill(stats, PropertyType::Stat, &PropertyDefinition::statDefinition);
  refill(attributes, PropertyType::Attribute, &PropertyDefinition::attributeDefinition);
  refill(refs, PropertyType::Reference, &PropertyDefinition::referenceDefinition);
  refill(assetRefs, PropertyType::AssetReference, &PropertyDefinition::assetReferenceDefinition);
  refill(enums, PropertyType::Enum, &PropertyDefinition::enumPropertyDefinition);
  refill(times, PropertyType::SyncTime, &PropertyDefinition::synchronizableTimeDefinition);
}

// Groups the mixed list by kind, keeping the order within each. Attribute A, stat B and attribute
// C are stored as stats [B] and attributes [A, C], and come back as B, A, C.
void BaseObjectDefinition::OnAfterDeserialize() {
  const auto append = [this](const auto& list) {
    for (const auto& definition : list) propertyDefinitions.emplace_back(definition);
  };
  // Clearing first lets `DoDeserialize` run again without doubling the entries.
  propertyDefinitions.clear();
  append(stats);
  append(attributes);
  append(refs);
  append(assetRefs);
  append(enums);
  append(times);
}

}  // namespace kivra
