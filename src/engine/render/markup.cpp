/*
 * Turns tagged text into a flat list of letters that carry their own style. One pass hands what
 * lies between brackets to the record of open tags, then gives each letter the style in force at
 * that point. Bold is a count and colours are a stack, so the two kinds may overlap without
 * closing in order.
 */
#include "engine/render/markup.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, Color> kNamedColors[] = {{"green", Color::Hex(0x4BE38F)},
                                                               {"yellow", Color::Hex(0xFFD95A)},
                                                               {"red", Color::Hex(0xFF5C6C)},
                                                               {"white", Color::White()}};

/// From RGB, RRGGBB or RRGGBBAA.
std::optional<Color> ParseHex(std::string_view digits) {
  // F80 grows to FF8800 and then to FF8800FF, which gives the colour 0xFF8800 at alpha 1.
  std::string full(digits);
  if (full.size() == 3) full = {full[0], full[0], full[1], full[1], full[2], full[2]};
  if (full.size() == 6) full += "FF";
  std::uint32_t rgba = 0;
  const char* end = full.data() + full.size();
  // Parsing must reach the end, or 12345G would pass as a shorter number.
  if (full.size() != 8 || std::from_chars(full.data(), end, rgba, 16).ptr != end) return std::nullopt;
  return Color::Hex(rgba >> 8, (rgba & 0xFF) / 255.f);
}

std::optional<Color> ParseColor(std::string_view value) {
  // Longer than two, so that a lone quote is not taken for a pair.
  if (value.size() > 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (value.starts_with('#')) return ParseHex(value.substr(1));
  for (const auto& [name, color] : kNamedColors) {
    if (value == name) return color;
  }
  return std::nullopt;
}

/// The tags that are open.
struct Style {
  int boldDepth = 0;
  std::vector<Color> colors;

  /// False when `tag` is none that is known.
  bool Obey(std::string_view tag) {
    constexpr std::string_view kColor = "color=";
    if (tag == "b") {
      ++boldDepth;
    } else if (tag == "/b") {
      // A stray closing tag is swallowed without taking the depth below zero.
      boldDepth = std::max(boldDepth - 1, 0);
    } else if (tag == "/color") {
      if (!colors.empty()) colors.pop_back();
    } else {
      const std::optional<Color> color = tag.starts_with(kColor) ? ParseColor(tag.substr(kColor.size())) : std::nullopt;
      if (!color) return false;
      colors.push_back(*color);
    }
    return true;
  }
};

}  // namespace

std::vector<StyledLetter> ParseMarkup(std::string_view text, bool obeyTags) {
  std::vector<StyledLetter> letters;
  Style style;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t tagEnd = obeyTags && text[at] == '<' ? text.find('>', at) : text.npos;
    if (tagEnd != text.npos && style.Obey(text.substr(at + 1, tagEnd - at - 1))) {
      at = tagEnd + 1;
      continue;
    }
    // Only the opening bracket of a refused tag becomes a letter; the scan resumes right behind
    // it, so a good tag further on is still obeyed.
    letters.push_back({Utf8::Next(text, at), style.boldDepth > 0});
    if (!style.colors.empty()) letters.back().color = style.colors.back();
  }
  return letters;
}

}  // namespace engine
