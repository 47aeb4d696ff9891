#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/base/ordered_map.h"

/// Helpers for the standard maps and `OrderedMap`.
namespace DictionaryExt {

/// The value under `k`, which `creator()` or `creator(k)` makes first when there is none.
template <class Map, class Creator>
typename Map::mapped_type& GetOrCreate(Map& map, const typename Map::key_type& k, Creator creator) {
  if (map.contains(k)) return map[k];
  if constexpr (std::invocable<Creator>) {
    return map[k] = creator();
  } else {
    return map[k] = creator(k);
  }
}

template <class Map>
typename Map::mapped_type& GetOrCreate(Map& map, const typename Map::key_type& k) {
  return map[k];
}

/// For a map of pointers keyed by records: a null key gives null and adds nothing.
template <class Map, class... Creator>
  requires std::is_constructible_v<bool, typename Map::key_type>
typename Map::mapped_type GetOrCreateUnlessNull(Map& map, const typename Map::key_type& k, Creator... creator) {
  return k ? GetOrCreate(map, k, creator...) : typename Map::mapped_type{};
}

/// The entries whose key passes `selector`.
template <class Map, class Selector>
Map Filter(const Map& map, Selector selector) {
  Map result;
  for (const auto& [key, value] : map) {
    if (std::invoke(selector, key)) result[key] = value;
  }
  return result;
}

/// Of two keys that convert to the same one, the later wins.
template <class Map, class KeyConverter, class ValueConverter>
auto Convert(const Map& map, KeyConverter keyConverter, ValueConverter valueConverter) {
  using Key = std::decay_t<std::invoke_result_t<KeyConverter&, const typename Map::key_type&>>;
  using Value = std::decay_t<std::invoke_result_t<ValueConverter&, const typename Map::mapped_type&>>;
  engine::OrderedMap<Key, Value> result;
  for (const auto& [key, value] : map) result[std::invoke(keyConverter, key)] = std::invoke(valueConverter, value);
  return result;
}

template <class Map, class Converter>
auto ConvertValue(const Map& map, Converter converter) {
  return Convert(map, std::identity(), converter);
}

}  // namespace DictionaryExt
