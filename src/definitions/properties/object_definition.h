#pragma once

#include "definitions/properties/property_definition.h"

namespace kivra {

/// A definition that declares the properties which every object of its kind carries.
struct BaseObjectDefinition : BaseDefinition {
  Records<StatDefinition> stats;
  Records<AttributeDefinition> attributes;
  Records<AssetReferenceDefinition> assetRefs;
  Records<ReferenceDefinition> refs;
  Records<EnumPropertyDefinition> enums;
  Records<SynchronizableTimeDefinition> times;
  /// The same properties in authoring order. Storing refills the typed lists from this one, so call `DoDeserialize`
  /// after adding to them.
  std::vector<PropertyDefinition> propertyDefinitions;

  using BaseDefinition::BaseDefinition;

  std::shared_ptr<StatDefinition> FindStat(int statId) const;
  std::shared_ptr<StatDefinition> FindStat(std::string_view statName) const;
  std::shared_ptr<AttributeDefinition> FindAttribute(int attributeId) const;
  std::shared_ptr<AttributeDefinition> FindAttribute(std::string_view attributeName) const;
  std::shared_ptr<ReferenceDefinition> FindRef(int refId) const;
  std::shared_ptr<ReferenceDefinition> FindRef(std::string_view refName) const;
  std::shared_ptr<EnumPropertyDefinition> FindEnum(int enumId) const;
  std::shared_ptr<EnumPropertyDefinition> FindEnum(std::string_view enumName) const;
  std::shared_ptr<SynchronizableTimeDefinition> FindTime(int timeId) const;
  std::shared_ptr<SynchronizableTimeDefinition> FindTime(std::string_view timeName) const;

  void DoDeserialize() { OnAfterDeserialize(); }
  void Fields(Archive& a) override;

 private:
  void OnBeforeSerialize();
  void OnAfterDeserialize();
};

}  // namespace kivra
