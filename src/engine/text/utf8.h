#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Text by code point. Each byte that is not valid UTF-8 counts as one U+FFFD.
namespace engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Reads the code point at byte `position`, which must lie inside the text, and steps over it.
char32_t Next(std::string_view text, std::size_t& position);
/// Where the code point before byte `position` begins; 0 at the start.
std::size_t Previous(std::string_view text, std::size_t position);
void Append(std::string& text, char32_t codePoint);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

std::size_t Length(std::string_view text);
/// Up to `count` code points, from number `first` on.
std::string Substring(std::string_view text, std::size_t first, std::size_t count = std::string::npos);
/// The first `count` code points.
std::string Cut(std::string_view text, std::size_t count);

// The same in every locale.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace engine::Utf8
