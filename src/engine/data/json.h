#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/time/calendar.h"

namespace engine {

/// Broken JSON, or a value that is not of the kind asked for.
struct DataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A tree of plain values, for content, saves, cloud documents and replies. Objects keep their members in order.
///
/// The JSON library reads and writes the text behind this class, in one file, because it is slow to compile.
class Json {
 public:
  using Array = std::vector<Json>;
  using Map = OrderedMap<std::string, Json>;
  /// Integers and fractions stay apart. A timestamp is written as text; reading never produces one.
  enum class Kind { Null, Bool, Integer, Double, String, Timestamp, Array, Map };

  Json();
  Json(std::nullptr_t);
  template <std::same_as<bool> T>
  Json(T flag) : value(flag) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Json(T number) : value(static_cast<std::int64_t>(number)) {}
  /// Keeps the digits that the float shows: 0.1f is 0.1.
  Json(float number);
  Json(double number);
  Json(const char* text);
  Json(std::string text);
  Json(std::string_view text);
  Json(DateTime timestamp);
  Json(Array elements);
  /// `Json::Map{{"id", 1}, {"name", "Lamp"}}`
  Json(Map members);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  /// Throws `DataError` with the line and column, also when the nesting is absurdly deep.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  /// Compact unless `indent` is given. Never throws: bytes that are not UTF-8 are replaced.
  std::string Dump(int indent = -1) const;

  Kind GetKind() const { return static_cast<Kind>(value.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsNumber() const { return GetKind() == Kind::Integer || GetKind() == Kind::Double; }
  bool IsString() const { return GetKind() == Kind::String; }
  bool IsArray() const { return GetKind() == Kind::Array; }
  bool IsMap() const { return GetKind() == Kind::Map; }

  // Each throws `DataError` on another kind. The numbers convert to each other, saturating.
  bool AsBool() const;
  int AsInt() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;
  const std::string& AsString() const;
  /// A timestamp, or the text of one.
  DateTime AsTimestamp() const;
  const Array& AsArray() const;
  Array& AsArray();
  const Map& AsMap() const;
  Map& AsMap();

  /// The member, or null when this is no map or has none of that name.
  const Json* Find(std::string_view name) const;
  const Json* FindIgnoringCase(std::string_view name) const;
  /// The member, or a null value.
  const Json& operator[](std::string_view name) const;
  /// Adds or replaces a member and returns it. A null value becomes a map first.
  Json& Set(std::string name, Json member);

  bool operator==(const Json& other) const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, DateTime, Array, Map> value;
};

}  // namespace engine
