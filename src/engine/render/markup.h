#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct StyledLetter {
  char32_t code;
  bool bold = false;
  /// The text's own when absent.
  std::optional<Color> color;
};

/// The code points of UTF-8 text. With `obeyTags`, `<b>` and `<color=...>` style them; other tags stay as letters.
std::vector<StyledLetter> ParseMarkup(std::string_view text, bool obeyTags);

}  // namespace engine
