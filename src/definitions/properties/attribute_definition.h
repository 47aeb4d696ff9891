#pragma once

#include "definitions/properties/attribute_value.h"
#include "definitions/properties/column.h"
#include "definitions/records.h"

namespace kivra {

/// A named text, picture or template that the player, or every item of a definition, carries.
struct AttributeDefinition : BaseData, LabelledColumn {
  bool deletable = true;
  /// Mirrored to the cloud copy.
  bool sync = true;
  AttributeType type = AttributeType::String;
  AttributeValue initValue;

  AttributeDefinition() = default;
  AttributeDefinition(std::string name, AttributeType type) : BaseData(std::move(name)), type(type) {}

  void Fields(Archive& a) override;
};

/// An item's value of one attribute.
struct AttributeDetail {
  int id = 0;
  std::string name;
  AttributeValue value;

  AttributeDetail() = default;
  explicit AttributeDetail(const AttributeDefinition& definition);

  void Fields(Archive& a);
};

}  // namespace kivra
