#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/screen.h"
#include "engine/render/text_style.h"

namespace engine {

/// How much of each pixel a letter covers. It has `columnsPerPixel` columns to a pixel, so that small letters can be
/// placed between pixels and keep their spacing.
struct Glyph {
  int columnsPerPixel = 1;
  Pixels size{0};
  /// From the pen on the baseline to the top left corner, in columns and rows.
  Pixels offset{0};
  std::vector<std::uint8_t> coverage;
};

/// One font file. Its measures are in font sizes.
class Typeface {
 public:
  /// Loaded at first use. Throws when the file is missing.
  static Typeface& Of(Font font);
  /// The font itself, or the one that stands in for it when it lacks that letter.
  static Typeface& For(Font font, char32_t letter);

  explicit Typeface(const std::string& file);
  ~Typeface();

  float CapHeight() const { return capHeight; }
  float Advance(char32_t letter);
  float Kerning(char32_t left, char32_t right);
  /// Valid until the next call.
  const Glyph& Rasterise(char32_t letter, float pixelSize);
  /// What the glyphs kept for the next calls take.
  std::size_t GlyphBytes() const;
  /// Lets go of them, for a measurement of what is held besides.
  void ForgetGlyphs();

 private:
  struct Handles;

  float ShapedWidth(std::u32string_view letters);
  Glyph NewGlyph(char32_t letter, int sizeSteps);

  std::unique_ptr<Handles> handles;
  float capHeight = 0;
  std::unordered_map<std::u32string, float> widths;
  std::unordered_map<std::uint64_t, Glyph> newerGlyphs, olderGlyphs;
  std::size_t newerBytes = 0, olderBytes = 0;
};

}  // namespace engine
