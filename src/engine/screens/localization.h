#pragma once

#include <optional>
#include <string>

#include "engine/base/signal.h"

/// Texts by term. A language is the JSON maps of term to text in translations/<Language>.json and in the folder
/// translations/<Language>/, merged over all asset overlays.
namespace engine::Localization {

inline constexpr const char* kDefaultLanguage = "English";

const std::string& Language();
/// A language that has no terms at all reads as the default one.
void SetLanguage(std::string language);
Signal<>& Changed();

bool IsRightToLeft(const std::string& language = Language());
/// Reverses each line of right-to-left text, keeping numbers and Latin words readable.
std::string InDrawingOrder(const std::string& text);

/// Nothing when the term is missing. `fixRightToLeft` puts the text of such a language in the order it is drawn in.
/// An empty `language` is the current one.
std::optional<std::string> Translate(const std::string& term, bool fixRightToLeft = true,
                                     const std::string& language = {});

}  // namespace engine::Localization
