#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.h"

namespace kivra {

/// The parameters of a deep link, in order.
class LinkParameters {
 public:
  /// Empty, with keys that match in any case.
  LinkParameters() = default;
  /// An SDK's own map, whose keys match exactly.
  explicit LinkParameters(Json::Map entries) : entries(std::move(entries)), ignoreCase(false) {}
  /// The query of `url`, or all of it when it has no "?". Nothing is refused: a broken escape stays as it is.
  static LinkParameters Parse(std::string_view url);

  /// Null when there is no such key.
  const Json* Find(std::string_view key) const;
  /// A key that is there already keeps its place and spelling.
  void Set(const std::string& key, Json value) { entries[std::string(SpellingOf(key))] = std::move(value); }
  const Json::Map& Entries() const { return entries; }

 private:
  std::string_view SpellingOf(std::string_view key) const;

  Json::Map entries;
  bool ignoreCase = true;
};

}  // namespace kivra
