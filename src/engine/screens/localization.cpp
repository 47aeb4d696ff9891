/*
 * Looks up a term's text in a language and puts right-to-left text in drawing order. `Translate`
 * goes through `TermsOf`, which reads a language's files at its first use and keeps the terms for
 * later calls. Changing the current language raises a signal but loads nothing itself.
 */
#include "engine/screens/localization.h"

#include <array>
#include <map>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "engine/text/utf8.h"

namespace engine::Localization {
namespace {

using Terms = std::unordered_map<std::string, std::string>;

constexpr std::array kRightToLeftLanguages{"Arabic", "Hebrew", "Persian", "Urdu", "ar", "he", "fa", "ur"};
constexpr std::u32string_view kBracketPairs = U"()[]{}<>";
constexpr char32_t kFirstRightToLeftLetter = 0x0590;

struct State {
  std::string language = kDefaultLanguage;
  std::map<std::string, Terms> loaded;
  Signal<> changed;
};

AppLocal<State> state;

/// Terms that are there already stay, so earlier overlays win.
void Merge(const std::string& file, Terms& terms) {
  // Each file is tried on its own: a broken one is logged, what it gave before the failure stays,
  // and the rest still load.
  for (const std::filesystem::path& path : Resources::FindAll(file)) {
    try {
      const Json json = Json::Parse(Files::Read(path));
      for (const auto& [term, text] : json.AsMap()) terms.emplace(term, text.AsString());
    } catch (const std::exception& error) {
      Log::Error("Cannot read the translations in {}: {}", path.string(), error.what());
    }
  }
}

const Terms& TermsOf(const std::string& language) {
  // The entry is made before loading, so a language without files is looked for once and stays as
  // an empty map. The single file is merged before the folder's files and so wins over them.
  const auto [entry, isNew] = state->loaded.try_emplace(language);
  if (isNew) {
    const std::string stem = "translations/" + language;
    Merge(stem + ".json", entry->second);
    for (const std::string& name : Resources::List(stem)) {
      if (name.ends_with(".json")) Merge(stem + "/" + name, entry->second);
    }
  }
  return entry->second;
}

bool ReadsLeftToRight(char32_t character) {
  return character < 0x80 ? std::isalnum(static_cast<int>(character)) : character < kFirstRightToLeftLetter;
}

// Reverses everything, then turns each left-to-right run back. With X and Y as Hebrew letters, "X
// Y 12" becomes "21 Y X" and then "12 Y X".
void ReorderLine(std::span<char32_t> line) {
  std::ranges::reverse(line);
  for (auto next = line.begin(); next != line.end();) {
    if (!ReadsLeftToRight(*next)) {
      // Outside a run brackets are mirrored: "(" at index 0 becomes ")" at 0 ^ 1 = 1, and the
      // other way round. Inside a run they are turned twice and stay as written.
      if (const std::size_t at = kBracketPairs.find(*next); at != kBracketPairs.npos) *next = kBracketPairs[at ^ 1];
      ++next;
      continue;
    }
    // A run takes in the spaces and punctuation between its words, but not those after it.
    auto end = std::find_if(next, line.end(), [](char32_t each) { return each >= kFirstRightToLeftLetter; });
    while (!ReadsLeftToRight(end[-1])) --end;
    std::reverse(std::exchange(next, end), end);
  }
}

}  // namespace

const std::string& Language() { return state->language; }

void SetLanguage(std::string language) {
  if (language == state->language) return;
  state->language = std::move(language);
  state->changed.Raise();
}

Signal<>& Changed() { return state->changed; }

bool IsRightToLeft(const std::string& language) { return std::ranges::count(kRightToLeftLanguages, language) > 0; }

std::string InDrawingOrder(const std::string& text) {
  std::u32string characters = Utf8::Decode(text);
  for (std::size_t start = 0; start < characters.size();) {
    const std::size_t end = std::min(characters.find(U'\n', start), characters.size());
    ReorderLine(std::span(characters).subspan(start, end - start));
    start = end + 1;
  }
  return Utf8::Encode(characters);
}

std::optional<std::string> Translate(const std::string& term, bool fixRightToLeft, const std::string& language) {
  std::string used = language.empty() ? Language() : language;
  // The fallback changes `used` itself, so English text that stands in for an empty Hebrew is not
  // reversed. A term missing from a language that has others gives nothing, not the English text.
  if (TermsOf(used).empty()) used = kDefaultLanguage;
  const Terms& terms = TermsOf(used);
  const auto found = terms.find(term);
  if (found == terms.end()) return std::nullopt;
  return fixRightToLeft && IsRightToLeft(used) ? InDrawingOrder(found->second) : found->second;
}

}  // namespace engine::Localization
