#pragma once

#include <string>

#include "definitions/properties/attribute_value.h"

namespace kivra {

/// The player's text or picture of one attribute. Only that is saved; the profile fills in the rest at every load.
class AttributeData {
 public:
  AttributeData() = default;
  /// Throws on a template.
  explicit AttributeData(AttributeValue initValue);

  int id = 0;
  std::string name;
  bool sync = false;

  AttributeType Type() const { return value.Type(); }
  const AttributeValue& Value() const { return value; }

  // These throw on the other kind.
  void SetValue(std::string text);
  void SetValue(Sprite sprite);
  explicit operator std::string() const { return static_cast<std::string>(value); }
  explicit operator Sprite() const { return static_cast<Sprite>(value); }

  void Fields(Archive& a) { a("value", value); }

 private:
  AttributeValue value;
};

}  // namespace kivra
