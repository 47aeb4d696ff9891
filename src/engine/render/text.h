#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/render/graphic.h"
#include "engine/render/sharpness.h"
#include "engine/render/text_style.h"

namespace engine {

struct TextLayout;

/// UTF-8 text that wraps, then shrinks, to fit its node's rectangle. A side of length zero sets no bound.
/// Its format and effects are its own fields: `text.fontSize = 60; text.outline = {4, Color::Black()};`.
class Text final : public Graphic, public TextFormat, public TextEffects {
 public:
  static constexpr int kAllCharacters = std::numeric_limits<int>::max();

  Text() = default;
  explicit Text(std::string text, float size = TextFormat().fontSize, Font typeface = Font::Body);

  /// For a typewriter: later characters keep their places but do not show.
  int maxVisibleCharacters = kAllCharacters;

  const std::string& GetText() const { return content; }
  void SetText(std::string text);

  /// Code points, without the tags.
  int CharacterCount() const;
  /// The room that the text takes at `fontSize`, wrapped at `maxWidth` unless that is zero.
  Vec2 PreferredSize(float maxWidth = 0) const;
  /// `fontSize`, or less when the text had to shrink.
  float FittedFontSize() const;
  int LineCount() const;
  /// Where a caret before that character stands, in the node's own space. Past the last, it is the text's end.
  float CaretX(int characterIndex) const;

  void Draw(Painter& painter) override;

 private:
  /// A layout with what it was made from.
  struct Memo {
    std::shared_ptr<const TextLayout> layout;
    TextFormat format;
    Vec2 bounds{0};
  };

  const TextLayout& Recall(Memo& memo, Vec2 bounds) const;
  const TextLayout& Layout() const;
  Vec2 BlockOrigin() const;

  std::string content;
  mutable Memo fitted;
  mutable Memo preferred;
  Sharpness sharpness;
};

}  // namespace engine
