#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Nothing here depends on the locale.
namespace engine::Strings {

/// Keeps empty pieces: "a,,b" gives three and "" gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
/// Without the white space at both ends.
std::string Trim(std::string_view text);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);
/// Whether there is a line break, a tab or any other ASCII control character.
bool HasControlCharacters(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The whole text must be one finite decimal number that fits. A sign and surrounding white space are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The shortest text that reads back as the same number: "3", "2.5", "0.1".
std::string FromNumber(float number);
std::string FromNumber(double number);

/// Writes every byte as "%XX" but letters, digits, "-._~" and those in `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = {});
/// A "%" that starts no valid escape stays as it is, and so does "+".
std::string PercentDecode(std::string_view text);

}  // namespace engine::Strings
