#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "playerdata/remotedata/text_form.h"

namespace kivra::remotedata {

/// Between a record's map of plain values and the stored map, whose keys are always texts.
template <class Key, class Value>
struct MapConverter {
  using Map = OrderedMap<Key, Value>;

  static Json ToFirestore(const Map& map) { return Archive::Write(map); }

  /// Throws `DataError` on anything but a map whose keys and values read as `Key` and `Value`.
  static Map FromFirestore(const Json& stored) {
    Map map;
    for (const auto& [key, value] : stored.AsMap()) map[ReadThroughText<Key>(key)] = ReadThroughText<Value>(value);
    return map;
  }
};

using IntDoubleMapConverter = MapConverter<int, double>;
using IntStringMapConverter = MapConverter<int, std::string>;
using StringDoubleMapConverter = MapConverter<std::string, double>;
using StringIntMapConverter = MapConverter<std::string, int>;
using StringStringMapConverter = MapConverter<std::string, std::string>;

/// Also logs what it converts.
struct IntMapConverter : MapConverter<int, int> {
  static Json ToFirestore(const Map& map) {
    Json stored = MapConverter::ToFirestore(map);
    Log::Info("{}", stored.Dump());
    return stored;
  }
  static Map FromFirestore(const Json& stored) {
    Log::Info("{}", stored.Dump());
    return MapConverter::FromFirestore(stored);
  }
};

/// Names a field that is stored through `Converter`. An optional one may be stored as null.
template <class Converter, class Field>
void ConvertedField(Archive& a, std::string_view name, Field& field) {
  constexpr bool kOptional = requires { field.has_value(); };
  if (a.IsReading()) {
    const Json* stored = a.Input().Find(name);
    if (stored) field = kOptional && stored->IsNull() ? Field() : Field(Converter::FromFirestore(*stored));
    return;
  }
  Json stored;
  if constexpr (kOptional) {
    if (field) stored = Converter::ToFirestore(*field);
  } else {
    stored = Converter::ToFirestore(field);
  }
  a(name, stored);
}

}  // namespace kivra::remotedata
