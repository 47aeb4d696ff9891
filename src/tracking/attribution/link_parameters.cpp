/*
 * Reads a link's query into ordered parameters and resolves keys to the spelling already stored.
 */
#include "tracking/attribution/link_parameters.h"

#include "engine/net/form.h"
#include "engine/text/strings.h"

namespace kivra {

LinkParameters LinkParameters::Parse(std::string_view url) {
  if (const std::size_t mark = url.find('?'); mark != url.npos) url.remove_prefix(mark + 1);

  LinkParameters parameters;
  // "open?a=1&A=2#top" is cut to "a=1&A=2", and the second pair overwrites the first, leaving "a"
  // with 2.
  for (const auto& [key, value] : Form::Parse(url.substr(0, url.find('#'))).fields) parameters.Set(key, value);
  return parameters;
}

const Json* LinkParameters::Find(std::string_view key) const { return entries.Find(SpellingOf(key)); }

std::string_view LinkParameters::SpellingOf(std::string_view key) const {
  if (!ignoreCase) return key;
  for (const auto& [known, value] : entries) {
    if (Strings::EqualsIgnoringCase(known, key)) return known;
  }
  return key;
}

}  // namespace kivra
