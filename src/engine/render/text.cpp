/*
 * Draw lays the text out, places the block in the node's rectangle and gives the painter a quad, a
 * key and a function that rasterises the letters. Layout lengths are in shares of the font size,
 * so they are multiplied by the layout's fontSize to reach node units. Two memos keep measuring
 * with PreferredSize from displacing the layout used for drawing.
 */
#include "engine/render/text.h"

#include "engine/render/lettering.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace engine {

Text::Text(std::string text, float size, Font typeface) : content(std::move(text)) {
  fontSize = size;
  font = typeface;
}

void Text::SetText(std::string text) {
  if (text == content) return;
  content = std::move(text);
  // Recall compares format and bounds but not the content, so without this the old text's layout
  // would be reused.
  fitted = preferred = {};
}

int Text::CharacterCount() const { return static_cast<int>(ParseMarkup(content, richText).size()); }

Vec2 Text::PreferredSize(float maxWidth) const {
  const TextLayout& layout = Recall(preferred, {maxWidth, 0});
  // Each line counts in full: three lines at spacing 1.2 and size 50 are 180 high.
  return Vec2(layout.width, layout.lineCount * lineSpacing) * layout.fontSize;
}

float Text::FittedFontSize() const { return Layout().fontSize; }

int Text::LineCount() const { return Layout().lineCount; }

float Text::CaretX(int characterIndex) const {
  const TextLayout& layout = Layout();
  if (layout.letters.empty()) return BlockOrigin().x;
  // A negative index counts as the first character.
  const std::size_t index = std::max(characterIndex, 0);
  const float x =
      index < layout.letters.size() ? layout.letters[index].x : layout.letters.back().x + layout.letters.back().advance;
  return BlockOrigin().x + x * layout.fontSize;
}

void Text::Draw(Painter& painter) {
  if (content.empty() || fontSize <= 0) return;
  const TextLayout& layout = Layout();
  const Vec2 origin = BlockOrigin();
  const Vec2 block = Vec2(layout.width, layout.Height()) * layout.fontSize;

  // Generous at first: the bitmap's true extent depends on how finely it is rasterised.
  const Rect surroundings = Rect::Around(origin + Vec2(block.x, -block.y) / 2.f, block + 2 * layout.fontSize);
  // The colour goes to the lettering, so the quad carries only its alpha.
  Quad quad{node->ToWorld(), surroundings, Color::White().WithAlpha(color.a)};
  if (!painter.CanShow(quad)) return;

  const Vec2 densities = painter.Density(quad, sharpness);
  // One density serves both axes, so the letters are not distorted, and the larger keeps enough
  // detail for the finer axis.
  const float density = std::max(densities.x, densities.y);
  const float pixelSize = layout.fontSize * density;
  const Lettering lettering(layout, pixelSize, *this, pixelSize / fontSize, color, maxVisibleCharacters);
  const Vec2 size = lettering.Size();
  // Turns bitmap pixels into node units and flips the vertical: with a height of 40, an origin 30
  // down from the top and density 2, the rectangle starts 5 units below the text's origin.
  quad.rect = {origin + Vec2(-lettering.Origin().x, lettering.Origin().y - size.y) / density, size / density};
  painter.Draw(quad, lettering.Key(), [&] { return lettering.Rasterise(); });
}

const TextLayout& Text::Recall(Memo& memo, Vec2 bounds) const {
  const TextFormat& format = *this;
  // Format fields are public and change without notice, so they are compared at every call. The
  // returned reference lasts until this memo is rebuilt or cleared.
  if (!memo.layout || memo.format != format || memo.bounds != bounds) {
    memo = {std::make_shared<TextLayout>(content, format, bounds), format, bounds};
  }
  return *memo.layout;
}

const TextLayout& Text::Layout() const { return Recall(fitted, node->Size()); }

/// Where the layout's origin lies in the node's own space.
Vec2 Text::BlockOrigin() const {
  const TextLayout& layout = Layout();
  const Rect rect = node->LocalRect();
  const Vec2 spare = rect.size - Vec2(layout.width, layout.Height()) * layout.fontSize;

  // The gap between line spacing and capital height, halved: spacing 1.2, capitals 0.7 and size
  // 100 give 25.
  float padding = (lineSpacing - layout.capHeight) / 2 * layout.fontSize;
  // In a tight rectangle the padding is at most half the spare height, where top and bottom
  // alignment both meet the centre.
  if (spare.y > 0) padding = std::min(padding, spare.y / 2);
  float above = spare.y / 2;
  if (verticalAlign == VerticalAlign::Top) above = padding;
  if (verticalAlign == VerticalAlign::Bottom) above = spare.y - padding;
  return {rect.min.x + spare.x * LeftShare(align), rect.Max().y - above};
}

}  // namespace engine
