/*
 * Translates keys, checks e-mail addresses, changes the case and spacing of names, and makes
 * random texts. The checks split the address at "@" and at the dots, and test each piece with a
 * predicate built by `RunOf`. Title case and the checks work on decoded characters and share the
 * same notion of a letter, so accented and non-Latin text is handled too.
 */
#include "core/extensions/string_ext.h"

#include <algorithm>

#include "engine/data/crypto.h"
#include "engine/prelude.h"
#include "engine/screens/localization.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace StringExt {
namespace {

constexpr std::string_view kTermPrefix = "TXT_";
constexpr std::string_view fullChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view textChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsCapital(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLetter(char32_t c) { return IsCapital(c) || (c >= 'a' && c <= 'z'); }

/// Beyond Latin-1's signs, everything counts as a letter but the blocks of punctuation and symbols.
bool IsLetter(char32_t c) {
  // The last range takes in all that lies above 0xFFFF, so an emoji such as U+1F600 is no letter.
  const bool isSymbol = c == U'×' || c == U'÷' || (c >= 0x2000 && c < 0x3040) || c >= 0xFE00;
  return IsAsciiLetter(c) || (c >= U'À' && !isSymbol);
}

bool IsDomainCharacter(char32_t c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '-'; }

bool IsNameCharacter(char32_t c) {
  return IsDomainCharacter(c) || std::u32string_view(U"!#$%&'*+/=?^`{|}~").find(c) != std::u32string_view::npos;
}

/// A test for a text of `least` to `most` characters that are all `allowed`.
auto RunOf(bool (*allowed)(char32_t), std::size_t least = 1, std::size_t most = std::string::npos) {
  // Decoding first makes the limits count characters, not bytes. `all_of` is true for an empty
  // text, so it is `least` that turns down the empty piece in "a..b".
  return [=](std::string_view text) {
    const std::u32string characters = Utf8::Decode(text);
    return characters.size() >= least && characters.size() <= most && std::ranges::all_of(characters, allowed);
  };
}

bool IsDomain(std::string_view domain) {
  const std::vector<std::string> labels = Strings::Split(domain, '.');
  if (labels.size() == 4 && std::ranges::all_of(labels, RunOf(IsDigit, 1, 3))) return true;
  return labels.size() >= 2 && std::ranges::all_of(labels, RunOf(IsDomainCharacter)) &&
         RunOf(IsAsciiLetter, 2, 4)(labels.back());
}

std::string Capitalised(const std::string& word) {
  // Words all in capitals stay as they are. An empty word also leaves here, which `ToTitleCase`
  // needs, as it passes one for each separator that follows another.
  if (word == Utf8::ToUpper(word)) return word;
  return Utf8::ToUpper(Utf8::Cut(word, 1)) + Utf8::ToLower(Utf8::Substring(word, 1));
}

}  // namespace

std::string ToLocalized(std::string_view keyStr, bool fixForRTL, std::string_view overrideLanguage) {
  const std::string key(keyStr);
  if (!key.starts_with(kTermPrefix)) return key;
  // A missing translation and an empty one are treated alike: the key itself is shown, not a
  // blank.
  const std::string translation = Localization::Translate(key, fixForRTL, std::string(overrideLanguage)).value_or("");
  return translation.empty() ? key : translation;
}

bool ValidateEmail(std::string_view email) {
  const std::vector<std::string> halves = Strings::Split(email, '@');
  return halves.size() == 2 && std::ranges::all_of(Strings::Split(halves[0], '.'), RunOf(IsNameCharacter)) &&
         IsDomain(halves[1]);
}

std::string ToTitleCase(std::string_view input) {
  std::string result;
  std::string word;
  for (const char32_t c : Utf8::Decode(input)) {
    // An apostrophe or digit continues a word but cannot start one, so "player2's" is a single
    // word and becomes "Player2's".
    const bool inWord = IsLetter(c) || (!word.empty() && (c == '\'' || IsDigit(c)));
    // The finished word must go out before the separator that ended it. `exchange` empties `word`
    // for the next one.
    if (!inWord) result += Capitalised(std::exchange(word, {}));
    Utf8::Append(inWord ? word : result, c);
  }
  // A text that ends inside a word still has that word waiting.
  return result + Capitalised(word);
}

std::string SplitTitleCase(std::string_view input) {
  std::string spaced;
  for (const char c : input) {
    // Going byte by byte is enough, because no byte of a longer UTF-8 sequence falls within A to
    // Z. "PlayerName" becomes " Player Name", and the trim takes off the first space.
    if (IsCapital(c)) spaced += ' ';
    spaced += c;
  }
  return Strings::Trim(spaced);
}

std::string RemoveSpace(std::string_view str) { return Strings::Replace(str, " ", ""); }

// A negative length counts as 0.
std::string RandomAlphabetWithNumber(int length) { return Crypto::RandomText(fullChars, std::max(length, 0)); }

std::string RandomAlphabet(int length) { return Crypto::RandomText(textChars, std::max(length, 0)); }

}  // namespace StringExt
