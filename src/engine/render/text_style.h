#pragma once

#include <optional>

#include "engine/base/math.h"

namespace engine {

/// `Title` is for titles, numbers and buttons, the others for sentences.
enum class Font { Title, Body, BodyBold };
enum class HorizontalAlign { Left, Centre, Right };
/// Goes by the capitals, which stand in the middle of their line whatever the font.
enum class VerticalAlign { Top, Middle, Bottom };

/// Everything that decides where the letters of a text go. Lengths are in node units.
struct TextFormat {
  Font font = Font::Body;
  float fontSize = 40;
  HorizontalAlign align = HorizontalAlign::Centre;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  /// From baseline to baseline, in font sizes.
  float lineSpacing = 1.22f;
  bool wrap = true;
  /// Makes text that is too large for its rectangle, even when wrapped, smaller.
  bool shrinkToFit = true;
  /// Obeys `<color=green|yellow|red|#hex>` and `<b>`. Switch it off for what a player typed.
  bool richText = true;

  bool operator==(const TextFormat&) const = default;
};

/// How the letters are dressed. Lengths are in node units and shrink with the text.
struct TextEffects {
  struct Outline {
    float width = 0;
    Color color = Color::Black();
  };
  struct Shadow {
    /// None while it is zero; down is negative.
    Vec2 offset{0};
    Color color = Color::Black().WithAlpha(0.5f);
  };
  /// Runs down each line's capitals, and is multiplied by the text's colour.
  struct Gradient {
    Color top;
    Color bottom;
  };

  Outline outline;
  Shadow shadow;
  std::optional<Gradient> gradient;
};

}  // namespace engine
