/*
 * Draws laid out text into a single bitmap. The constructor settles the measures in pixels, and
 * both the key and the rasterising work from them. The visible letters are inked first, and only
 * then do the outline and the shadow go under them, as both are made from the finished ink.
 */
#include "engine/render/lettering.h"

#include <span>

#include "engine/render/typeface.h"

namespace engine {
namespace {

/// Room, in font sizes, for overhangs at the sides and for accents and descenders.
constexpr Vec2 kMargin{0.12f, 0.34f};

/// One byte for each pixel of a bitmap.
using Coverage = std::vector<std::uint8_t>;

// Lays one colour over another where alpha is not multiplied in. Alpha 128 over 255 leaves 127 of
// the bottom shown, so reds of 200 and 100 mix to 150. The early return also keeps `total` above
// zero.
Pixel Over(Pixel top, Pixel bottom) {
  if (top.a == 255 || bottom.a == 0) return top;
  const int shown = bottom.a * (255 - top.a) / 255;
  const int total = top.a + shown;
  const auto mix = [&](int a, int b) { return static_cast<std::uint8_t>((a * top.a + b * shown) / total); };
  return {mix(top.b, bottom.b), mix(top.g, bottom.g), mix(top.r, bottom.r), static_cast<std::uint8_t>(total)};
}

Pixel Faded(Pixel pixel, int coverage) {
  pixel.a = pixel.a * coverage / 255;
  return pixel;
}

/// What the ink covers when it is grown by `radius`. Only the pixels on its edge need to spread.
Coverage Silhouette(const Bitmap& ink, float radius) {
  const Pixels size = ink.Size();
  const Pixel* pixels = ink.Row(0);
  Coverage grown(size.x * size.y);
  std::transform(pixels, ink.Row(size.y), grown.data(), [](Pixel pixel) { return pixel.a; });
  if (radius <= 0) return grown;

  // What each neighbour gets, less what the spreading pixel lacks of being covered.
  const int reach = static_cast<int>(std::ceil(radius));
  std::vector<std::pair<int, int>> disc;
  for (int y = -reach; y <= reach; ++y) {
    for (int x = -reach; x <= reach; ++x) {
      // Full up to `radius`, then falling to nothing over one pixel: for a radius of 2, 255 at
      // distance 2 and 44 at the corner (2, 2). Shares above 255 stay uncapped here, because
      // `lack` is still to be taken off.
      const int share = RoundToInt((radius + 1 - std::hypot(x, y)) * 255);
      if (share > 0) disc.emplace_back(y * size.x + x, share);
    }
  }

  std::uint8_t* out = grown.data();
  // Keeps every write inside the buffer, but not inside its row: a spread past a row's end would
  // land on the next one. The room that the constructor leaves at the sides, outline included, is
  // what prevents that.
  const int margin = (reach + 1) * (size.x + 1);
  for (int at = margin; at < size.x * size.y - margin; ++at) {
    if (pixels[at].a == 0) continue;
    // The bitwise and is 255 only when all four neighbours are fully covered, so this passes over
    // the inside of the ink.
    if ((pixels[at - 1].a & pixels[at + 1].a & pixels[at - size.x].a & pixels[at + size.x].a) == 255) continue;
    const int lack = 255 - pixels[at].a;
    for (const auto *spot = disc.data(), *end = spot + disc.size(); spot != end; ++spot) {
      const int value = spot->second - lack;
      // The strongest spread wins instead of adding up, and the ink's own coverage is never
      // lowered.
      if (value > out[at + spot->first]) out[at + spot->first] = value < 255 ? value : 255;
    }
  }
  return grown;
}

}  // namespace

// The shadow's y is turned over because bitmap rows run downwards, and its offset is rounded to
// whole pixels. The colour is made opaque, so alpha changes neither key nor bitmap and fading is
// left to whoever draws it. Clamping the letter count keeps the span in `Rasterise` within the
// layout.
Lettering::Lettering(const TextLayout& layout, float pixelSize, const TextEffects& effects, float effectScale,
                     Color color, int visibleLetters)
    : layout(layout),
      effects(effects),
      pixelSize(pixelSize),
      outlineWidth(std::max(effects.outline.width * effectScale, 0.f)),
      shadowOffset(glm::round(effects.shadow.offset * Vec2(effectScale, -effectScale))),
      color(color.WithAlpha(1)),
      visibleLetters(std::clamp(visibleLetters, 0, static_cast<int>(layout.letters.size()))) {
  const Vec2 margin = glm::ceil(kMargin * pixelSize + outlineWidth) + 2.f;
  // A shadow to the left or upwards moves the text over; one to the right or downwards only adds
  // to the size. An offset of (-3, 4) makes the bitmap 3 wider and 4 taller.
  origin = margin + Vec2(glm::max(-shadowOffset, 0));
  // The first baseline falls on a pixel's edge.
  origin.y += std::ceil(layout.capHeight * pixelSize) - layout.capHeight * pixelSize;
  // Measured from the whole layout, not the visible letters, so text that appears letter by letter
  // keeps its size and place.
  size =
      Pixels(glm::ceil(origin + Vec2(layout.width, layout.Height()) * pixelSize + margin)) + glm::max(shadowOffset, 0);
}

// Whatever else comes to change the pixels must be added here too.
Fingerprint Lettering::Key() const {
  const Fingerprint key = layout.fingerprint.With(pixelSize, outlineWidth, effects.outline.color, shadowOffset,
                                                  effects.shadow.color, color, visibleLetters);
  return effects.gradient ? key.With(effects.gradient->top, effects.gradient->bottom) : key;
}

Bitmap Lettering::Rasterise() const {
  Bitmap bitmap(size);
  for (const TextLayout::Letter& letter : std::span(layout.letters).first(visibleLetters)) {
    if (letter.typeface) Ink(bitmap, letter);
  }
  // Waits until every letter is inked, so that no letter's outline covers its neighbour.
  if (outlineWidth > 0 || shadowOffset != Pixels(0)) Underlay(bitmap);
  bitmap.BleedEdges();
  return bitmap;
}

void Lettering::Ink(Bitmap& bitmap, const TextLayout::Letter& letter) const {
  const Glyph& glyph = letter.typeface->Rasterise(letter.code, pixelSize);
  const int columns = glyph.columnsPerPixel;
  // Counted in glyph columns, which may be finer than pixels, so letters can start between pixels
  // sideways. Rows always fall on whole pixels.
  const int firstColumn = RoundToInt((origin.x + letter.x * pixelSize) * columns) + glyph.offset.x;
  const int top = RoundToInt(origin.y + layout.Baseline(letter.line) * pixelSize) + glyph.offset.y;
  const PixelRect area =
      PixelRect{{firstColumn / columns, top}, {(firstColumn + glyph.size.x) / columns + 1, top + glyph.size.y}}.Within(
          {{0, 0}, size});

  for (int y = area.min.y; y < area.max.y; ++y) {
    const std::uint8_t* source = glyph.coverage.data() + (y - top) * glyph.size.x;
    const Pixel ink = Pixel::From(InkColor(letter, y - top + glyph.offset.y));
    Pixel* row = bitmap.Row(y);
    for (int x = area.min.x; x < area.max.x; ++x) {
      int sum = 0;
      // With 4 columns to a pixel and a first column of 41, pixel 10 looks at columns -1 to 2 and
      // adds up three. The sum is still divided by 4, so the missing one counts as blank.
      for (int column = x * columns - firstColumn, end = column + columns; column < end; ++column) {
        if (column >= 0 && column < glyph.size.x) sum += source[column];
      }
      if (sum > 0) row[x] = Over(Faded(ink, sum / columns), row[x]);
    }
  }
}

Color Lettering::InkColor(const TextLayout::Letter& letter, int rowsBelowBaseline) const {
  if (letter.color) return *letter.color;
  if (!effects.gradient) return color;
  // Runs from the top of the capitals to the baseline, taken at the row's middle: with capitals 20
  // pixels high, row -10 lies at 0.525.
  const float down = InverseLerp(-layout.capHeight * pixelSize, 0, rowsBelowBaseline + 0.5f);
  return color * Lerp(effects.gradient->top, effects.gradient->bottom, down);
}

/// Puts the outline under the ink, and the shadow of both under that.
void Lettering::Underlay(Bitmap& bitmap) const {
  const Coverage silhouette = Silhouette(bitmap, outlineWidth);
  const auto lay = [&](Pixel paint, Pixels offset) {
    const PixelRect area = PixelRect{offset, size + offset}.Within({{0, 0}, size});
    for (int y = area.min.y; y < area.max.y; ++y) {
      const std::uint8_t* source = silhouette.data() + (y - offset.y) * size.x;
      Pixel* row = bitmap.Row(y);
      for (int x = area.min.x; x < area.max.x; ++x) {
        // What is already there goes on top, so the outline has to be laid before the shadow.
        if (const int coverage = source[x - offset.x]) row[x] = Over(row[x], Faded(paint, coverage));
      }
    }
  };
  if (outlineWidth > 0) lay(Pixel::From(effects.outline.color), Pixels(0));
  if (shadowOffset != Pixels(0)) lay(Pixel::From(effects.shadow.color), shadowOffset);
}

}  // namespace engine
