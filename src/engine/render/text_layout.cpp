#include "engine/render/text_layout.h"

#include <array>
#include <span>

#include "engine/render/typeface.h"

namespace engine {
namespace {

using Letter = TextLayout::Letter;

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
/// Lets a text fit a rectangle of exactly its preferred size.
constexpr float kSlack = 1.0005f;
constexpr int kFittingSteps = 8;
/// A longer word, such as an address, is split rather than making the whole text tiny.
constexpr std::size_t kLongestWholeWord = 24;

bool IsBlank(const Letter& letter) { return letter.typeface == nullptr; }

std::vector<Letter> Measure(std::string_view text, const TextFormat& format) {
  std::vector<Letter> letters;
  for (const StyledLetter& styled : ParseMarkup(text, format.richText)) {
    const Font font = styled.bold && format.font == Font::Body ? Font::BodyBold : format.font;
    Letter letter{styled};
    if (styled.code > U' ') {
      letter.typeface = &Typeface::For(font, styled.code);
      letter.advance = letter.typeface->Advance(styled.code);
      if (!letters.empty() && letters.back().typeface == letter.typeface) {
        letter.kerning = letter.typeface->Kerning(letters.back().code, styled.code);
      }
    } else if (styled.code == U' ' || styled.code == U'\t') {
      letter.advance = Typeface::Of(font).Advance(U' ');
    }
    letters.push_back(letter);
  }
  return letters;
}

/// Sets the letters' lines and places them from the left.
class LineBreaker {
 public:
  LineBreaker(std::span<Letter> letters, float room, bool splitsAnyWord) : room(room * kSlack) {
    while (!letters.empty()) {
      const auto word = letters.first(std::find_if(letters.begin(), letters.end(), IsBlank) - letters.begin());
      word.empty() ? PlaceBlank(letters.front()) : PlaceWord(word, splitsAnyWord || word.size() > kLongestWholeWord);
      letters = letters.subspan(std::max<std::size_t>(word.size(), 1));
    }
  }

  /// Without the blanks at their ends.
  std::vector<float> lineWidths{0};

  float Width() const { return *std::max_element(lineWidths.begin(), lineWidths.end()); }

 private:
  void PlaceBlank(Letter& blank) {
    Place(blank);
    if (blank.code == U'\n') NewLine();
  }

  void PlaceWord(std::span<Letter> word, bool maySplit) {
    if (!maySplit) return PlaceWhole(word);
    PlaceSplitting(word, 0);
  }

  /// A word that is wider than a line breaks after its slashes, as a path or an address does; a piece that is still
  /// too wide after its hyphens; and what is left so, anywhere. A line ends at its last slash that fits: a piece too
  /// wide for any line starts one of its own, so that a hyphen ends a line only within a name longer than a line.
  void PlaceSplitting(std::span<Letter> word, std::size_t level) {
    static constexpr std::array<char32_t, 2> kBreaksAfter{U'/', U'-'};
    if (level > 0 && lineWidths.back() > 0) NewLine();
    if (level == kBreaksAfter.size()) {
      for (Letter& letter : word) {
        MakeRoom(letter.kerning + letter.advance);
        PlaceAfterPen(letter);
      }
      return;
    }
    while (!word.empty()) {
      const auto end = std::find_if(word.begin(), word.end(),
                                    [&](const Letter& letter) { return letter.code == kBreaksAfter[level]; });
      const std::span<Letter> piece = word.first(end == word.end() ? word.size() : end - word.begin() + 1);
      WidthOf(piece) <= room ? PlaceWhole(piece) : PlaceSplitting(piece, level + 1);
      word = word.subspan(piece.size());
    }
  }

  void PlaceWhole(std::span<Letter> word) {
    MakeRoom(WidthOf(word));
    for (Letter& letter : word) PlaceAfterPen(letter);
  }

  static float WidthOf(std::span<const Letter> word) {
    float width = 0;
    for (const Letter& letter : word) width += letter.kerning + letter.advance;
    return width;
  }

  void PlaceAfterPen(Letter& letter) {
    Place(letter);
    lineWidths.back() = pen;
  }

  void MakeRoom(float width) {
    if (lineWidths.back() > 0 && pen + width > room) NewLine();
  }

  void Place(Letter& letter) {
    letter.line = static_cast<int>(lineWidths.size()) - 1;
    letter.x = pen > 0 ? pen + letter.kerning : 0;
    pen = letter.x + letter.advance;
  }

  void NewLine() {
    lineWidths.push_back(0);
    pen = 0;
  }

  float room;
  float pen = 0;
};

LineBreaker BreakLines(std::span<Letter> letters, const TextFormat& format, float width, float fontSize) {
  return {letters, format.wrap ? width / fontSize : kUnbounded, !format.shrinkToFit};
}

float LargestSizeThatFits(std::span<Letter> letters, const TextFormat& format, Vec2 room) {
  // The size at which the lines, broken as they are at `fontSize`, would just fit.
  const auto limitAt = [&](float fontSize) {
    const LineBreaker lines = BreakLines(letters, format, room.x, fontSize);
    const float height = 1 + (lines.lineWidths.size() - 1) * format.lineSpacing;
    return std::min(lines.Width() > 0 ? room.x / lines.Width() : kUnbounded, room.y / height);
  };

  float tooLarge = format.fontSize;
  float fits = limitAt(tooLarge);
  if (fits * kSlack >= tooLarge) return format.fontSize;
  for (int step = 0; format.wrap && step < kFittingSteps; ++step) {
    const float middle = (fits + tooLarge) / 2;
    (limitAt(middle) * kSlack >= middle ? fits : tooLarge) = middle;
  }
  return fits;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& format, Vec2 bounds)
    : letters(Measure(text, format)),
      fontSize(format.fontSize),
      lineSpacing(format.lineSpacing),
      capHeight(Typeface::Of(format.font).CapHeight()) {
  const Vec2 room(bounds.x > 0 ? bounds.x : kUnbounded, bounds.y > 0 ? bounds.y : kUnbounded);
  if (format.shrinkToFit) fontSize = LargestSizeThatFits(letters, format, room);

  const LineBreaker lines = BreakLines(letters, format, room.x, fontSize);
  width = lines.Width();
  lineCount = static_cast<int>(lines.lineWidths.size());
  for (Letter& letter : letters) letter.x += (width - lines.lineWidths[letter.line]) * LeftShare(format.align);

  fingerprint = fingerprint.With(text, format.font, format.richText, format.align, lineSpacing);
  for (const float lineWidth : lines.lineWidths) fingerprint = fingerprint.With(lineWidth);
}

}  // namespace engine
