/*
 * Reads and writes UTF-8 one code point at a time. Next decodes and Append encodes; the other
 * functions are loops over these two, so they agree on what counts as one code point. Invalid
 * input is not an error: it is read, and written, as U+FFFD. Positions are byte offsets, while
 * counts and lengths are in code points.
 */
#include "engine/text/utf8.h"

#include <bit>
#include <clocale>
#include <cwctype>

namespace engine::Utf8 {
namespace {

constexpr int kLongestSequence = 4;
/// By the length of a sequence, the first code point that needs it.
constexpr char32_t kFirstOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }
bool IsValid(char32_t codePoint) { return codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF); }

// Stops at the end of the text, so a count that is too large, even npos, is fine.
std::size_t Skip(std::string_view text, std::size_t position, std::size_t count) {
  for (; count > 0 && position < text.size(); --count) Next(text, position);
  return position;
}

std::string MapCase(std::string_view text, std::wint_t (*map)(std::wint_t, locale_t)) {
  // Loaded once for the process and never changed. Without it only ASCII letters change case.
  static const locale_t kUnicode = [] {
    const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
  }();
  std::string mapped;
  mapped.reserve(text.size());
  // Mapped by code point, not by byte, as the two cases of a letter may differ in their number of
  // bytes.
  for (std::size_t position = 0; position < text.size();) Append(mapped, map(Next(text, position), kUnicode));
  return mapped;
}

}  // namespace

char32_t Next(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position++]);
  // The leading one bits give the length: 0 for ASCII, 2 to 4 for a longer sequence. A single one
  // marks a continuation byte, which cannot begin a sequence.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  // By now `position` is just past the lead byte. Each failure returns without moving it further,
  // so that the bytes after a bad one are read afresh.
  if (length == 1 || length > kLongestSequence || position + length - 1 > text.size()) return kReplacement;

  // Keeps the payload bits of the lead byte. For C3 A9 the length is 2 and the mask 0x1F, which
  // leaves 3; the next byte adds 0x29, giving U+00E9.
  char32_t codePoint = lead & (0x7F >> length);
  for (const char byte : text.substr(position, length - 1)) {
    if (!IsContinuation(byte)) return kReplacement;
    codePoint = codePoint << 6 | (byte & 0x3F);
  }
  // Refuses code points written with more bytes than they need, such as C0 80 for 0, besides
  // surrogates and values past U+10FFFF.
  if (codePoint < kFirstOfLength[length] || !IsValid(codePoint)) return kReplacement;
  position += length - 1;
  return codePoint;
}

std::size_t Previous(std::string_view text, std::size_t position) {
  if (position == 0) return 0;
  std::size_t start = position - 1;
  while (start > 0 && position - start < kLongestSequence && IsContinuation(text[start])) --start;
  // The sequence found counts only if it ends exactly at `position`. Otherwise the byte before is
  // invalid by itself: in "a" followed by a stray 80, going back from 2 gives 1, not 0.
  return Skip(text, start, 1) == position ? start : position - 1;
}

void Append(std::string& text, char32_t codePoint) {
  if (!IsValid(codePoint)) codePoint = kReplacement;
  int length = kLongestSequence;
  while (codePoint < kFirstOfLength[length]) --length;
  // The low byte of the shifted value is the length mark: C0 for 2, E0 for 3, F0 for 4. U+20AC
  // takes 3 bytes, and comes out as E2 82 AC.
  const unsigned leadBits = length == 1 ? 0 : 0xFF00 >> length;
  int shift = 6 * (length - 1);
  text += static_cast<char>(leadBits | codePoint >> shift);
  for (shift -= 6; shift >= 0; shift -= 6) text += static_cast<char>(0x80 | (codePoint >> shift & 0x3F));
}

std::u32string Decode(std::string_view text) {
  std::u32string codePoints;
  for (std::size_t position = 0; position < text.size();) codePoints += Next(text, position);
  return codePoints;
}

std::string Encode(std::u32string_view codePoints) {
  std::string text;
  for (const char32_t codePoint : codePoints) Append(text, codePoint);
  return text;
}

std::size_t Length(std::string_view text) {
  std::size_t length = 0;
  for (std::size_t position = 0; position < text.size(); Next(text, position)) ++length;
  return length;
}

std::string Substring(std::string_view text, std::size_t first, std::size_t count) {
  const std::size_t begin = Skip(text, 0, first);
  return std::string(text.substr(begin, Skip(text, begin, count) - begin));
}

std::string Cut(std::string_view text, std::size_t count) { return Substring(text, 0, count); }

std::string ToUpper(std::string_view text) { return MapCase(text, towupper_l); }
std::string ToLower(std::string_view text) { return MapCase(text, towlower_l); }

}  // namespace engine::Utf8
