#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace StringExt {

/// The translation of a text that begins with "TXT_". Any other text, and a key with no translation, stays as it is.
std::string ToLocalized(std::string_view keyStr, bool fixForRTL = true, std::string_view overrideLanguage = {});

/// A dotted name, "@", and a domain that ends in two to four letters or is four dotted numbers.
bool ValidateEmail(std::string_view email);

/// "good EVENING, wORLD" gives "Good EVENING, World".
std::string ToTitleCase(std::string_view input);
/// "PlayerName" gives "Player Name".
std::string SplitTitleCase(std::string_view input);
std::string RemoveSpace(std::string_view str);

using engine::Format;

/// Capitals and digits, from the secure source: they name players, who must not share a name by the game's seed.
std::string RandomAlphabetWithNumber(int length);
std::string RandomAlphabet(int length);

}  // namespace StringExt
