/*
 * Splits, joins, trims, compares and escapes text, and turns it into numbers and back, with no
 * state between calls. The number parsers go through ParseDecimal, which strips what may stand
 * around a number, and then ParseWhole, which demands that nothing is left over. PercentDecode
 * calls ParseWhole directly, for hexadecimal. Text that does not parse gives an empty optional,
 * not an exception.
 */
#include "engine/text/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/text/utf8.h"

namespace engine::Strings {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

template <class Number, class... Base>
std::optional<Number> ParseWhole(std::string_view text, Base... base) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, base...);
  // from_chars stops quietly at the first character that it cannot use, so "12x" is caught by
  // comparing `stop` with the end. It also reads "inf" and "nan" as floating-point numbers, which
  // the last test refuses.
  if (error != std::errc{} || stop != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

template <class Number>
std::optional<Number> ParseDecimal(std::string_view text) {
  text = Trimmed(text);
  // from_chars does not take a leading "+", so it is dropped here. "+-5" keeps its plus and so
  // fails, where dropping it would give -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  return ParseWhole<Number>(text);
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || Contains("-._~", {&c, 1});
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator) { return Split(text, {&separator, 1}); }

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 for ever, so it skips the loop and the whole text is
  // the one piece.
  for (std::size_t at; !separator.empty() && (at = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string Trim(std::string_view text) { return std::string(Trimmed(text)); }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // Text put in is not searched again: "aaa" with "aa" replaced by "a" gives "aa". An empty `from`
  // leaves the text as it is.
  return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

bool HasControlCharacters(std::string_view text) {
  // Taken as unsigned, since the bytes of a UTF-8 sequence could be negative as char and pass for
  // control characters.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return Utf8::ToUpper(a) == Utf8::ToUpper(b); }

std::optional<int> ParseInt(std::string_view text) { return ParseDecimal<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseDecimal<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseDecimal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseDecimal<double>(text); }

std::string FromNumber(float number) { return fmt::to_string(number); }
std::string FromNumber(double number) { return fmt::to_string(number); }

std::string PercentEncode(std::string_view text, std::string_view keep) {
  std::string encoded;
  for (const char c : text) {
    if (IsUnreserved(c) || keep.find(c) != keep.npos) {
      encoded += c;
    } else {
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

std::string PercentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The last place for an escape is three bytes before the end, so "%4" at the end stays as
    // text. In "%4G" the parser leaves the "G" over, and the "%" is kept too.
    const bool mayBeEscape = text[i] == '%' && i + 2 < text.size();
    if (const auto byte = mayBeEscape ? ParseWhole<unsigned char>(text.substr(i + 1, 2), 16) : std::nullopt) {
      decoded += static_cast<char>(*byte);
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

}  // namespace engine::Strings
