/*
 * Holds one attribute value whose kind is fixed once it is built: each setter accepts only the
 * kind already there.
 */
#include "playerdata/attribute_data.h"

namespace kivra {

AttributeData::AttributeData(AttributeValue initValue) : value(std::move(initValue)) {
  // Checks the member, as `initValue` has been moved from by now.
  if (Type() == AttributeType::Template) throw std::invalid_argument("initValue only Sprite and String type");
}

void AttributeData::SetValue(std::string text) {
  if (Type() != AttributeType::String) throw std::invalid_argument("SetValue for string type only");
  value.SetValue(std::move(text));
}

void AttributeData::SetValue(Sprite sprite) {
  if (Type() != AttributeType::Sprite) throw std::invalid_argument("SetValue for Sprite type only");
  value.SetValue(std::move(sprite));
}

}  // namespace kivra
