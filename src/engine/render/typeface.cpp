#include "engine/render/typeface.h"

#include <SDL_ttf.h>

#include <array>

#include "engine/base/services.h"
#include "engine/render/sdl.h"
#include "engine/storage/resources.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

/// By `Font`.
constexpr std::array kFiles{"fonts/LeagueSpartan-ExtraBold.otf", "fonts/Inter-SemiBold.otf", "fonts/Inter-Bold.otf"};

/// SDL_ttf measures in whole pixels, so measures are taken at a large size.
constexpr int kMeasuringSize = 1000;
/// It also takes whole point sizes; a lower resolution makes them fractions of a pixel.
constexpr int kStepsPerPixel = 8;
constexpr int kResolution = 72 / kStepsPerPixel;

constexpr int kSmallLetterSize = 48;
constexpr int kSmallLetterColumns = 3;
/// Of each of the two generations of glyphs that a typeface keeps.
constexpr std::size_t kGlyphGeneration = 256 << 10;

AppLocal<std::array<std::unique_ptr<Typeface>, kFiles.size()>> typefaces;

struct FontLibrary {
  FontLibrary() { TTF_Init(); }
  ~FontLibrary() { TTF_Quit(); }
};

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

FontHandle Open(const std::string& file) {
  const auto path = Resources::Find(file);
  FontHandle font(path ? TTF_OpenFont(path->c_str(), kMeasuringSize) : nullptr, TTF_CloseFont);
  if (!font) throw std::runtime_error(fmt::format("The font \"{}\" is missing or damaged", file));
  TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
  return font;
}

}  // namespace

struct Typeface::Handles {
  FontLibrary library;
  FontHandle measuring{nullptr, TTF_CloseFont};
  FontHandle drawing{nullptr, TTF_CloseFont};
  int drawingSizeSteps = 0;
};

Typeface& Typeface::Of(Font font) {
  const auto index = static_cast<std::size_t>(font);
  std::unique_ptr<Typeface>& typeface = (*typefaces)[index];
  if (!typeface) typeface = std::make_unique<Typeface>(kFiles[index]);
  return *typeface;
}

Typeface& Typeface::For(Font font, char32_t letter) {
  Typeface& wanted = Of(font);
  if (font != Font::Title || TTF_GlyphIsProvided32(wanted.handles->measuring.get(), letter)) return wanted;
  return Of(Font::BodyBold);
}

Typeface::Typeface(const std::string& file) : handles(std::make_unique<Handles>()) {
  handles->measuring = Open(file);
  handles->drawing = Open(file);
  int top = 0;
  TTF_GlyphMetrics32(handles->measuring.get(), U'H', nullptr, nullptr, nullptr, &top, nullptr);
  capHeight = static_cast<float>(top) / kMeasuringSize;
}

Typeface::~Typeface() = default;

float Typeface::Advance(char32_t letter) { return ShapedWidth({&letter, 1}) - ShapedWidth({}); }

/// These fonts keep their kerning where only the shaper finds it, so it is what a pair lacks of its letters' widths.
float Typeface::Kerning(char32_t left, char32_t right) {
  const char32_t pair[] = {left, right};
  return ShapedWidth({pair, 2}) - ShapedWidth({}) - Advance(left) - Advance(right);
}

/// Between two bars, so that ink hanging over either end does not count.
float Typeface::ShapedWidth(std::u32string_view letters) {
  const auto [entry, isNew] = widths.try_emplace(std::u32string(letters));
  if (isNew) {
    int width = 0;
    TTF_SizeUTF8(handles->measuring.get(), ('|' + Utf8::Encode(letters) + '|').c_str(), &width, nullptr);
    entry->second = static_cast<float>(width) / kMeasuringSize;
  }
  return entry->second;
}

// Text that grows in is rasterised at a new size each frame, and those glyphs are never wanted again: once the newer
// generation is full, the older one goes, and a glyph from it that is used again moves to the newer one.
const Glyph& Typeface::Rasterise(char32_t letter, float pixelSize) {
  const int sizeSteps = std::max(RoundToInt(pixelSize * kStepsPerPixel), kStepsPerPixel);
  const std::uint64_t key = static_cast<std::uint64_t>(sizeSteps) << 32 | letter;
  if (const auto found = newerGlyphs.find(key); found != newerGlyphs.end()) return found->second;

  const auto bytes = [](const Glyph& glyph) { return sizeof(Glyph) + glyph.coverage.size(); };
  Glyph glyph;
  if (const auto older = olderGlyphs.find(key); older != olderGlyphs.end()) {
    glyph = std::move(older->second);
    olderGlyphs.erase(older);
    olderBytes -= bytes(glyph);
  } else {
    glyph = NewGlyph(letter, sizeSteps);
  }
  if (newerBytes > kGlyphGeneration) {
    olderGlyphs = std::exchange(newerGlyphs, {});
    olderBytes = std::exchange(newerBytes, 0);
  }
  newerBytes += bytes(glyph);
  return newerGlyphs.emplace(key, std::move(glyph)).first->second;
}

std::size_t Typeface::GlyphBytes() const { return newerBytes + olderBytes; }

void Typeface::ForgetGlyphs() {
  newerGlyphs.clear();
  olderGlyphs.clear();
  newerBytes = olderBytes = 0;
}

Glyph Typeface::NewGlyph(char32_t letter, int sizeSteps) {
  TTF_Font* font = handles->drawing.get();
  Glyph glyph{.columnsPerPixel = sizeSteps < kSmallLetterSize * kStepsPerPixel ? kSmallLetterColumns : 1};
  if (std::exchange(handles->drawingSizeSteps, sizeSteps) != sizeSteps) {
    TTF_SetFontSizeDPI(font, sizeSteps, kResolution * glyph.columnsPerPixel, kResolution);
  }
  const sdl::Owned<SDL_Surface> line(TTF_RenderGlyph32_Shaded(font, letter, {255, 255, 255, 255}, {0, 0, 0, 255}));
  if (!line) return glyph;

  // The surface is a whole line high, and grows where the letter sticks out to the left or above.
  int left = 0, top = 0, bottom = 0;
  TTF_GlyphMetrics32(font, letter, &left, nullptr, &bottom, &top, nullptr);
  const int baseline = std::max(TTF_FontAscent(font), top);
  const int firstRow = std::clamp(baseline - top - 1, 0, line->h);
  const int endRow = std::clamp(baseline - bottom + 1, firstRow, line->h);
  glyph.size = {line->w, endRow - firstRow};
  glyph.offset = {std::min(left, 0), firstRow - baseline};
  for (int y = firstRow; y < endRow; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(line->pixels) + y * line->pitch;
    glyph.coverage.insert(glyph.coverage.end(), row, row + line->w);
  }
  return glyph;
}

}  // namespace engine
