/*
 * Starts an item's attribute from its definition's id, name and initial value, after which the
 * item stores a value of its own.
 */
#include "definitions/properties/attribute_definition.h"

namespace kivra {

void AttributeDefinition::Fields(Archive& a) {
  BaseData::Fields(a);
  ColumnFields(a);
  a("deletable", deletable)("sync", sync)("type", type)("initValue", initValue);
}

AttributeDetail::AttributeDetail(const AttributeDefinition& definition)
    : id(definition.id), name(definition.name), value(definition.initValue) {}

void AttributeDetail::Fields(Archive& a) { a("id", id)("name", name)("value", value); }

}  // namespace kivra
