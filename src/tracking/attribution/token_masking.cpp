#include "tracking/attribution/token_masking.h"

#include "engine/prelude.h"
#include "engine/text/strings.h"

namespace kivra {
namespace {

constexpr std::size_t kShownCharacters = 20;
constexpr std::string_view kTokenKey = "pocket_params";
/// The Base64 form of `{"`, with which every JSON Web Token begins.
constexpr std::string_view kTokenStart = "eyJ";
constexpr std::string_view kAssigners = "=:";
constexpr std::string_view kPadding = " \"\\";
constexpr std::string_view kDelimiters = "&# \"\\,}";

/// The character that a text begins with once all its layers of percent-encoding are taken off.
struct Symbol {
  explicit Symbol(std::string_view text) : character(text.front()) {
    while (character == '%') {
      const std::string decoded = Strings::PercentDecode("%" + std::string(text.substr(width, 2)));
      if (decoded.size() != 1 || width + 2 > text.size()) break;
      character = decoded.front();
      width += 2;
    }
  }

  bool IsOneOf(std::string_view characters) const { return characters.find(character) != characters.npos; }

  char character;
  std::size_t width = 1;
};

/// The length of the token's key with its "=" or ":", when `text` begins with those; otherwise 0.
std::size_t AssignmentLength(std::string_view text) {
  if (!Strings::EqualsIgnoringCase(text.substr(0, kTokenKey.size()), kTokenKey)) return 0;
  std::size_t length = kTokenKey.size();
  bool assigns = false;
  while (length < text.size()) {
    const Symbol symbol(text.substr(length));
    if (!symbol.IsOneOf(kAssigners) && !symbol.IsOneOf(kPadding)) break;
    assigns |= symbol.IsOneOf(kAssigners);
    length += symbol.width;
  }
  return assigns ? length : 0;
}

/// `text` up to its first delimiter.
std::string_view FirstValue(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size()) {
    const Symbol symbol(text.substr(length));
    if (symbol.IsOneOf(kDelimiters)) break;
    length += symbol.width;
  }
  return text.substr(0, length);
}

}  // namespace

std::string ShortenToken(std::string_view token) { return std::string(token.substr(0, kShownCharacters)) + "..."; }

std::string ShortenTokensIn(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const std::size_t assignment = AssignmentLength(text);
    if (assignment == 0 && !text.starts_with(kTokenStart)) {
      shown += text.front();
      text.remove_prefix(1);
      continue;
    }
    const std::string_view value = FirstValue(text.substr(assignment));
    const bool isToken = assignment > 0 ? !value.empty() : value.size() > kShownCharacters;
    shown += text.substr(0, assignment);
    shown += isToken ? ShortenToken(value) : std::string(value);
    text.remove_prefix(assignment + value.size());
  }
  return shown;
}

}  // namespace kivra
