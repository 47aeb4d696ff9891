/*
 * Finds the enum definition behind a property and starts an item's value at its first text.
 */
#include "definitions/properties/enum_property.h"

#include "definitions/game/game_definition_asset.h"

namespace kivra {

void EnumDefinition::Fields(Archive& a) {
  BaseDefinition::Fields(a);
  a("stringList", stringList)("colWidth", colWidth);
}

std::shared_ptr<EnumDefinition> EnumChoice::Definition() const {
  // A found definition is kept, so set `definitionId` before the first call; a null result is
  // looked up again next time.
  if (!definition) definition = GameDefinitionAsset::Require().FindEnum(definitionId);
  return definition;
}

void EnumPropertyDefinition::Fields(Archive& a) {
  BaseData::Fields(a);
  a("definitionId", definitionId)("savable", savable)("distinct", distinct)("colWidth", colWidth);
}

EnumDetail::EnumDetail(const EnumPropertyDefinition& property) : id(property.id) {
  const auto values = property.Definition();
  // This check comes first because `front()` on an empty list is undefined behaviour. With "Red"
  // and "Blue" in the list, `name` becomes "Red".
  if (!values || values->stringList.empty()) {
    throw std::out_of_range(Format("The enum property '{0}' has no values to choose from", property.name));
  }
  definitionId = property.definitionId;
  name = values->stringList.front();
}

void EnumDetail::Fields(Archive& a) { a("id", id)("name", name)("definitionId", definitionId)("distinct", distinct); }

}  // namespace kivra
