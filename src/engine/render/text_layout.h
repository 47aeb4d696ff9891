#pragma once

#include <string_view>
#include <vector>

#include "engine/render/fingerprint.h"
#include "engine/render/markup.h"
#include "engine/render/text_style.h"

namespace engine {

class Typeface;

/// A text broken into lines and placed. Apart from `fontSize`, lengths are in font sizes, from the left of the widest
/// line and down from the top of the first line's capitals.
struct TextLayout {
  struct Letter : StyledLetter {
    /// Null for what leaves no ink.
    Typeface* typeface = nullptr;
    float advance = 0;
    /// Against the letter before.
    float kerning = 0;
    float x = 0;
    int line = 0;
  };

  /// A side of `bounds` that is zero sets no bound.
  TextLayout(std::string_view text, const TextFormat& format, Vec2 bounds);

  float Baseline(int line) const { return capHeight + line * lineSpacing; }
  /// Down to the last baseline.
  float Height() const { return Baseline(lineCount - 1); }

  std::vector<Letter> letters;
  /// What the text had to shrink to.
  float fontSize;
  float lineSpacing;
  float capHeight;
  float width = 0;
  int lineCount = 1;
  /// Equal for layouts that look the same.
  Fingerprint fingerprint;
};

/// The share of the spare width that lies to the left.
constexpr float LeftShare(HorizontalAlign align) {
  return align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Centre ? 0.5f : 1;
}

}  // namespace engine
