#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prelude.h"

namespace kivra::remotedata {

/// Reads `saved` into `field`, a record that the game keeps for its own bookkeeping beside the player's data, so that
/// what it cannot read costs only itself: an entry of a map or an element of a list that is of another form is left
/// out, and a value of another form leaves `field` as it was, as if it had never been saved. Members that another
/// build wrote beside it are left alone, as everywhere in a save.
template <class T>
void ReadLeniently(const Json& saved, T& field) {
  if (saved.IsNull()) return;
  const auto readable = [](const Json& value, auto& into) {
    try {
      Archive::Read(value, into);
      return true;
    } catch (const DataError&) {
      return false;
    }
  };
  if constexpr (requires { typename T::mapped_type; }) {
    if (!saved.IsMap()) return;
    T entries;
    for (const auto& [key, value] : saved.AsMap()) {
      typename T::key_type entryKey{};
      if constexpr (std::integral<typename T::key_type>) {
        // By the id's decimal text.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), entryKey);
        if (error != std::errc() || end != key.data() + key.size()) continue;
      } else {
        entryKey = key;
      }
      typename T::mapped_type entry{};
      if (readable(value, entry)) entries[entryKey] = std::move(entry);
    }
    field = std::move(entries);
  } else if constexpr (requires { typename T::value_type; } && !std::same_as<T, std::string>) {
    if (!saved.IsArray()) return;
    T elements;
    for (const Json& value : saved.AsArray()) {
      typename T::value_type element{};
      if (readable(value, element)) elements.push_back(std::move(element));
    }
    field = std::move(elements);
  } else {
    T value = field;
    if (readable(saved, value)) field = std::move(value);
  }
}

/// Reads or writes the member `name` of the record at hand, reading it as above.
template <class T>
void ReadLeniently(Archive& a, std::string_view name, T& field) {
  if (!a.IsReading()) {
    a(name, field);
    return;
  }
  Json saved;
  a(name, saved);
  ReadLeniently(saved, field);
}

}  // namespace kivra::remotedata
