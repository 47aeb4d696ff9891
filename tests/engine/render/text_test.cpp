/*
 * Tests text both as numbers and as pixels: line counts, fitted sizes and caret positions come
 * from Text and TextLayout, while InkOf measures what a label really leaves on the screen. InkOf
 * takes its own shot, so a changed label can be measured straight away. The glyph test works on a
 * Typeface directly, and the word-breaking test on a TextLayout, without drawing.
 */
#include "engine/render/text.h"

#include "engine/render/drawing_test.h"
#include "engine/render/text_layout.h"
#include "engine/render/typeface.h"

namespace {

class TextDrawing : public DrawingTest {
 protected:
  Text& Label(std::string text, Vec2 size = Vec2(0), Font font = Font::Body) {
    return canvas->AddChild("Label").SetSize(size).Add<Text>(std::move(text), 40, font);
  }

  /// The box around all that shows in that colour.
  Rect InkOf(std::uint32_t rgb = kWhite) {
    Shoot();
    // The bounds start inside out. If no pixel matches, max - min is negative and is clamped, so a
    // size of zero means that the colour does not show.
    Vec2 min(kSide), max(-kSide);
    for (int y = -kSide / 2; y < kSide / 2; ++y) {
      for (int x = -kSide / 2; x < kSide / 2; ++x) {
        // Only the top bit of each channel is compared, so smoothed edge pixels count once they
        // are about half covered.
        if ((PixelAt(x, y).Rgb() & 0x808080) != (rgb & 0x808080)) continue;
        min = glm::min(min, Vec2(x, y));
        // A pixel reaches one unit further than its own corner; without the 1 a single pixel would
        // have no size.
        max = glm::max(max, Vec2(x, y) + 1.f);
      }
    }
    return {min, glm::max(max - min, 0.f)};
  }
};

TEST_F(TextDrawing, CentresTheCapitalsOfEveryFont) {
  Text& label = Label("HIH");
  for (const Font font : {Font::Title, Font::Body, Font::BodyBold}) {
    label.font = font;
    const Rect ink = InkOf();
    EXPECT_NEAR(ink.Centre().x, 0, 1);
    EXPECT_NEAR(ink.Centre().y, 0, 1);
    EXPECT_NEAR(ink.size.y, 28, 3);
  }
}

TEST_F(TextDrawing, ForgetsTheGlyphsOfSizesThatPassed) {
  Typeface& face = Typeface::Of(Font::Title);
  // Copied, so that it can be compared with later results even after the cache has dropped the
  // glyph.
  const std::vector<std::uint8_t> steady = face.Rasterise(U'W', 40).coverage;
  std::size_t most = 0;
  // A letter that grows in from 20 to 120 pixels, beside one that stays.
  for (float size = 20; size < 120; size += 0.125f) {
    face.Rasterise(U'M', size);
    EXPECT_EQ(face.Rasterise(U'W', 40).coverage, steady);
    most = std::max(most, face.GlyphBytes());
  }
  EXPECT_GT(most, 256u << 10);
  EXPECT_LT(most, 600u << 10);
}

TEST_F(TextDrawing, WrapsThenShrinksAndNeverLeavesItsRectangle) {
  const struct {
    const char* text;
    int lines;
    bool shrinks;
  } kCases[] = {{"One", 1, false},
                {"One two three", 2, false},
                {"One\n\nthree", 3, true},
                {"Incomprehensible", 1, true},
                {"Which planet of them all has the shortest day?", 3, true},
                {"https://example.org/a/long/address/without/a/space", 4, true}};
  Text& label = Label("", {180, 100});
  for (const auto& [text, lines, shrinks] : kCases) {
    SCOPED_TRACE(text);
    label.SetText(text);
    EXPECT_EQ(label.LineCount(), lines);
    EXPECT_EQ(label.FittedFontSize() < 40, shrinks);
    const Rect ink = InkOf();
    // One pixel of slack at each side and two above and below the label's 180 x 100.
    const Rect room = Rect::Around(Vec2(0), {182, 104});
    EXPECT_TRUE(ink.size.x > 0 && room.Contains(ink.min) && room.Contains(ink.Max()));
  }
}

/// The text of each line, without the blanks at its ends.
std::vector<std::string> LinesOf(const TextLayout& layout, std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < layout.letters.size(); ++i) {
    // Letters and bytes share one index here. A line without letters, such as an empty one, still
    // gets its place through the resize.
    const int line = layout.letters[i].line;
    if (std::ssize(lines) <= line) lines.resize(line + 1);
    // The letters of these texts are each one byte.
    if (!lines[line].empty() || text[i] != ' ') lines[line] += text[i];
  }
  // For an empty line find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase is still
  // valid.
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

TEST_F(TextDrawing, BreaksAWordTooLongForALineAfterItsSlashesThenItsHyphens) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } kCases[] = {
      {"Use /home/anna/games/saved/quendel now", {"Use /home/", "anna/games/", "saved/", "quendel now"}},
      {"/tmp/of-my-saved-games-on-this-computer/x", {"/tmp/", "of-my-", "saved-", "games-on-", "this-", "computer/x"}},
      {"Incomprehensibilities", {"Incomprehen", "sibilities"}},
  };
  // Shrinking is off, so a word that is too long has to be broken. Hyphens serve only where a
  // piece between slashes is itself too long, and a word with neither is split between letters.
  const TextFormat format{.font = Font::Body, .fontSize = 40, .shrinkToFit = false};
  for (const auto& [text, lines] : kCases) {
    const TextLayout layout(text, format, {260, 0});
    EXPECT_EQ(LinesOf(layout, text), lines) << text;
    // The layout's width is in units of the font size: 260 / 40 = 6.5, with a thousandth to spare
    // for rounding.
    EXPECT_LE(layout.width, 260 / format.fontSize * 1.001f) << text;
  }
}

TEST_F(TextDrawing, FitsItsPreferredSizeAndPlacesTheCaret) {
  Text& label = Label("Tea för two");
  label.align = HorizontalAlign::Left;
  const Vec2 preferred = label.PreferredSize();
  label.node->SetSize(preferred);
  EXPECT_EQ(label.LineCount(), 1);
  EXPECT_EQ(label.FittedFontSize(), 40);
  EXPECT_NEAR(label.CaretX(0), -preferred.x / 2, 0.01);
  // Carets count characters and not bytes: the text has 11 letters, though the ö takes two bytes
  // in UTF-8.
  EXPECT_NEAR(label.CaretX(11), preferred.x / 2, 0.01);
  // Five units less than the whole line needs forces a second line, which doubles the height.
  EXPECT_FLOAT_EQ(label.PreferredSize(preferred.x - 5).y, 2 * preferred.y);
  EXPECT_LT(Label("AV").PreferredSize().x, Label("A").PreferredSize().x + Label("V").PreferredSize().x - 1)
      << "kerning";
}

TEST_F(TextDrawing, ObeysTagsUnlessToldNotTo) {
  Text& label = Label("H<color=#f00><b>H</b></color><i>");
  label.color = Color::Hex(kBlue);
  // The two H and the three characters of "<i>", which is not obeyed here and is shown as it
  // stands.
  EXPECT_EQ(label.CharacterCount(), 5);
  EXPECT_NEAR(InkOf(kRed).min.x, label.CaretX(1), 5);
  EXPECT_GT(InkOf(kBlue).Max().x, InkOf(kRed).Max().x);

  label.maxVisibleCharacters = 1;
  // Only the first, blue H is left, so no red may show. The same holds once the tags are plain
  // text, as then nothing turns red.
  EXPECT_EQ(InkOf(kRed).size.x, 0);
  label.maxVisibleCharacters = Text::kAllCharacters;
  label.richText = false;
  EXPECT_EQ(InkOf(kRed).size.x, 0);
}

TEST_F(TextDrawing, OutlineAndShadowSurroundTheInk) {
  Text& label = Label("H", Vec2(0), Font::Title);
  label.outline = {4, Color::Hex(kRed)};
  label.shadow = {{0, -6}, Color::Hex(kGreen)};
  const Rect ink = InkOf();
  const Rect outline = InkOf(kRed);
  // Four units at each side make the ink 8 wider and 8 higher. The shadow falls 6 below the
  // outline and not below the bare letter.
  EXPECT_NEAR(outline.size.x, ink.size.x + 8, 1);
  EXPECT_NEAR(outline.size.y, ink.size.y + 8, 1);
  EXPECT_NEAR(InkOf(kGreen).min.y, outline.min.y - 6, 1);
}

}  // namespace
