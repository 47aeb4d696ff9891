/*
 * Guards a value that holds one kind of content: casts and `SetValue` check the kind first, so a
 * mismatch throws before anything changes. Reading from an archive can replace the kind.
 */
#include "definitions/properties/attribute_value.h"

namespace kivra {
namespace {

// Refers to the value's own members, so reading into it fills the value directly.
struct StoredForm {
  AttributeType& type;
  std::string& text;
  Sprite& sprite;
  Template& template_;

  void Fields(Archive& a) { a("type", type)("text", text)("sprite", sprite)("template", template_); }
};

}  // namespace

AttributeValue::operator std::string() const {
  Expect(AttributeType::String, "a string");
  return text;
}

AttributeValue::operator Sprite() const {
  Expect(AttributeType::Sprite, "a sprite");
  return sprite;
}

AttributeValue::operator Template() const {
  Expect(AttributeType::Template, "a template");
  return template_;
}

void AttributeValue::SetValue(std::string value) {
  Expect(AttributeType::String, "a string");
  text = std::move(value);
}

void AttributeValue::SetValue(Sprite value) {
  Expect(AttributeType::Sprite, "a Sprite");
  sprite = std::move(value);
}

void AttributeValue::SetValue(Template value) {
  Expect(AttributeType::Template, "a Template");
  template_ = std::move(value);
}

void AttributeValue::Expect(AttributeType kind, std::string_view wanted) const {
  if (type != kind) throw InvalidCast("AttributeValue", wanted, EnumName(type));
}

void AttributeValue::Transfer(Archive& a) {
  // Bare text such as "red" makes a whole new `String` value, dropping any sprite or template held
  // before. Writing uses the full form, even for a text.
  if (a.IsReading() && a.Input().IsString()) {
    *this = a.Input().AsString();
    return;
  }
  StoredForm stored{type, text, sprite, template_};
  a.Value(stored);
}

}  // namespace kivra
