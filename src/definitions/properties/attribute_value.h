#pragma once

#include <string>

#include "definitions/properties/stat_value.h"
#include "engine/render/sprite.h"

namespace kivra {

enum class AttributeType { String, Sprite, Template };

/// A text, a picture or a template. Its kind never changes.
class AttributeValue {
 public:
  AttributeValue() = default;
  AttributeValue(std::string text) : text(std::move(text)) {}
  AttributeValue(const char* text) : text(text) {}
  AttributeValue(Sprite sprite) : type(AttributeType::Sprite), sprite(std::move(sprite)) {}
  AttributeValue(Template recipe) : type(AttributeType::Template), template_(std::move(recipe)) {}

  AttributeType Type() const { return type; }

  // These throw `InvalidCast` on another kind.
  explicit operator std::string() const;
  explicit operator Sprite() const;
  explicit operator Template() const;
  void SetValue(std::string value);
  void SetValue(Sprite value);
  void SetValue(Template value);

  // These are empty on another kind.
  const std::string& AsString() const { return text; }
  const Sprite& AsSprite() const { return sprite; }
  const Template& AsTemplate() const { return template_; }

  /// Content may give a text bare.
  void Transfer(Archive& a);

 private:
  void Expect(AttributeType kind, std::string_view wanted) const;

  AttributeType type = AttributeType::String;
  std::string text;
  Sprite sprite;
  Template template_;
};

}  // namespace kivra
