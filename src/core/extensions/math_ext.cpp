/*
 * Measures distances and headings, scales rectangles about a point, and turns HTML colour text
 * into a colour. A colour name is swapped for its hex form, which goes through the same parser
 * again. Hex text is widened to eight digits and read as one 32-bit number.
 */
#include "core/extensions/math_ext.h"

#include <charconv>

#include "engine/text/strings.h"

namespace {

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"aqua", "#00FFFF"},   {"black", "#000000"},    {"blue", "#0000FF"},      {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},   {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"},   {"green", "#008000"},
    {"grey", "#808080"},   {"lime", "#00FF00"},     {"lightblue", "#ADD8E6"}, {"magenta", "#FF00FF"},
    {"maroon", "#800000"}, {"navy", "#000080"},     {"olive", "#808000"},     {"orange", "#FFA500"},
    {"purple", "#800080"}, {"red", "#FF0000"},      {"silver", "#C0C0C0"},    {"teal", "#008080"},
    {"white", "#FFFFFF"},  {"yellow", "#FFFF00"},
};

/// Writes the short forms out, and adds a missing alpha.
std::string ToEightDigits(std::string_view hex) {
  std::string digits;
  // Up to four digits count as a short form and are doubled: "F80" becomes "FF8800" and then
  // "FF8800FF". Five digits stay five, and `Parse` turns them down by their length.
  for (const char digit : hex) digits.append(hex.size() <= 4 ? 2 : 1, digit);
  return digits.size() == 6 ? digits + "FF" : digits;
}

}  // namespace

float Vector3Ext::SqrDistance(Vec3 from, Vec3 to) { return glm::dot(to - from, to - from); }

float Vector3Ext::AngleY(Vec3 from, Vec3 to) {
  constexpr float kSamePlace = 0.00001f;
  return Distance(from, to) > kSamePlace ? Degrees(std::atan2(to.x - from.x, to.z - from.z)) : 0;
}

Rect RectExt::ScaleSizeBy(const Rect& rect, Vec2 scale, Vec2 pivotPoint) {
  // The pivot point stays where it is: with an edge at 10, the pivot at 20 and scale 2, the edge
  // moves to 20 + (10 - 20) * 2 = 0.
  return {pivotPoint + (rect.min - pivotPoint) * scale, rect.size * scale};
}

Color ColorExt::Parse(std::string_view htmlColor) {
  for (const auto& [name, hex] : kColorNames) {
    if (Strings::EqualsIgnoringCase(name, htmlColor)) return Parse(hex);
  }
  if (!htmlColor.starts_with('#')) return Color::Clear();

  const std::string digits = ToEightDigits(htmlColor.substr(1));
  const char* const end = digits.data() + digits.size();
  std::uint32_t rgba = 0;
  // `from_chars` stops at the first character that is no hex digit, so `ptr` reaches `end` only if
  // all eight were read.
  if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return Color::Clear();
  return Color::Hex(rgba >> 8, (rgba & 0xFF) / 255.f);
}
