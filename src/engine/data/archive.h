#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/math.h"
#include "engine/data/json.h"

namespace engine {

class Template;

struct ArchiveOptions {
  /// The file or reply that errors name.
  std::string source;
  /// Reading: member names match in any case.
  bool ignoreCase = false;
  /// Writing: enumerations go by number, not by name. Reading takes either.
  bool enumsAsNumbers = false;
  /// Reading content: a member that the record does not name, an enumeration number that it does not declare and a
  /// missing `Required` member are errors. Saves, cloud documents and replies read without it, so that what another
  /// build wrote, with members since added or dropped, still reads.
  bool strict = false;
};

/// Reads or writes a record, which names its fields once for both:
///
///     void Fields(Archive& a) { a("id", id)("brightness", brightness); }
///
/// A field that is missing or null keeps its value (a null pointer or optional is reset), unless it is `Required` and
/// the reading strict. One of the wrong kind throws a `DataError` that names the source and the field. A field is a
/// number, text, enumeration, `DateTime`, `Vec2`, `Color`, `Template`, `Json` or record; a vector, optional or shared
/// pointer of those; or a map from integers or texts to those. A type may also have:
///
/// - `void AfterRead()`, called once its fields are read;
/// - `void Transfer(Archive&)` in place of `Fields`, to be stored as one bare value through `a.Value(...)`;
/// - `static std::shared_ptr<T> Create(const Json&)`, to pick the class behind a `std::shared_ptr<T>` being read.
class Archive {
 public:
  template <class T>
  static void Read(const Json& json, T& record, ArchiveOptions options = {}) {
    Archive(&json, nullptr, std::move(options)).Value(record);
  }
  template <class T>
  static T Read(const Json& json, ArchiveOptions options = {}) {
    T record{};
    Read(json, record, std::move(options));
    return record;
  }
  template <class T>
  static Json Write(const T& record, ArchiveOptions options = {}) {
    Json json;
    Archive(nullptr, &json, std::move(options)).Value(const_cast<T&>(record));
    return json;
  }

  bool IsReading() const { return places.back().in != nullptr; }
  /// The value being read.
  const Json& Input() const { return *places.back().in; }
  /// Throws a `DataError` about the value at hand, for checks of a record's own.
  [[noreturn]] void Fail(std::string_view problem) const;

  template <class T>
  Archive& operator()(std::string_view name, T& field) {
    if (EnterMember(name)) ValueThenLeave(field);
    return *this;
  }

  /// A member without which the record means nothing: strict reading fails when it is missing or null.
  template <class T>
  Archive& Required(std::string_view name, T& field) {
    if (EnterRequired(name)) ValueThenLeave(field);
    return *this;
  }

  /// A `Required` whole number that must lie from `min` to `max`, as if its type were that narrow.
  template <std::integral T>
  Archive& RequiredWithin(std::string_view name, T& field, T min, T max) {
    if (EnterRequired(name)) {
      if (!IsReading() || !Input().IsNull()) {
        field = static_cast<T>(IntegerValue(field, std::int64_t{min}, static_cast<std::uint64_t>(max)));
      }
      places.pop_back();
    }
    return *this;
  }

  template <class T>
  void Value(T& field) {
    if constexpr (requires { field.reset(); }) {
      Nullable(field);
    } else if (!IsReading() || !Input().IsNull() || std::same_as<T, Json>) {
      Present(field);
    }
  }

 private:
  struct Place {
    const Json* in;
    Json* out;
    std::string_view member;
    int index = -1;
    /// Reading strictly: the members that the record has asked for.
    std::vector<std::string_view> asked;
  };

  Archive(const Json* in, Json* out, ArchiveOptions options);

  template <class T>
  void ValueThenLeave(T& field) {
    Value(field);
    places.pop_back();
  }

  template <class T>
  void Present(T& field) {
    if constexpr (requires { field.Transfer(*this); }) {
      field.Transfer(*this);
    } else if constexpr (requires { field.Fields(*this); }) {
      BeginMap();
      field.Fields(*this);
      if (options.strict && IsReading()) RefuseUnaskedMembers();
      if constexpr (requires { field.AfterRead(); }) {
        if (IsReading()) field.AfterRead();
      }
    } else if constexpr (Enumeration<T>) {
      field = static_cast<T>(EnumValue(static_cast<std::int64_t>(field), detail::kSignatures<T>));
    } else if constexpr (requires { Plain(field); }) {
      Plain(field);
    } else if constexpr (std::integral<T>) {
      using Limits = std::numeric_limits<T>;
      field = static_cast<T>(IntegerValue(static_cast<std::int64_t>(field), Limits::min(), Limits::max()));
    } else if constexpr (requires { typename T::mapped_type; }) {
      Entries(field);
    } else {
      Elements(field);
    }
  }

  template <class T>
  void Nullable(T& field) {
    if (IsReading()) {
      field.reset();
      if (Input().IsNull()) return;
      using Target = std::remove_cvref_t<decltype(*field)>;
      if constexpr (requires { field.emplace(); }) {
        field.emplace();
      } else if constexpr (requires { field = Target::Create(Input()); }) {
        field = Target::Create(Input());
        if (!field) Fail("is of an unknown kind");
      } else {
        field = std::make_shared<Target>();
      }
    }
    if (field) Value(*field);
  }

  template <class T>
  void Elements(std::vector<T>& list) {
    const std::size_t count = BeginArray(list.size());
    if (IsReading()) list = std::vector<T>(count);
    for (std::size_t i = 0; i < count; ++i) {
      EnterElement(i);
      ValueThenLeave(list[i]);
    }
  }

  template <class Map>
  void Entries(Map& map) {
    using Key = typename Map::key_type;
    constexpr bool kTextKeys = std::same_as<Key, std::string>;
    BeginMap();
    if (IsReading()) {
      map.clear();
      for (const auto& [name, member] : Input().AsMap()) {
        places.push_back({&member, nullptr, name});
        if constexpr (kTextKeys) {
          ValueThenLeave(map[name]);
        } else {
          ValueThenLeave(map[static_cast<Key>(IntegerKey(name))]);
        }
      }
    } else {
      for (auto& [key, value] : map) {
        if constexpr (kTextKeys) {
          (*this)(key, value);
        } else {
          (*this)(std::to_string(static_cast<std::int64_t>(key)), value);
        }
      }
    }
  }

  void Plain(bool& field);
  void Plain(float& field);
  void Plain(double& field);
  void Plain(std::string& field);
  void Plain(DateTime& field);
  /// `[x, y]`
  void Plain(Vec2& field);
  /// "#RRGGBB" or "#RRGGBBAA"
  void Plain(Color& field);
  /// By name.
  void Plain(Template& field);
  void Plain(Json& field);
  std::int64_t IntegerValue(std::int64_t current, std::int64_t min, std::uint64_t max);
  std::int64_t EnumValue(std::int64_t current, detail::EnumSignatures signatures);
  std::int64_t IntegerKey(std::string_view name) const;

  void BeginMap();
  void RefuseUnaskedMembers() const;
  /// `EnterMember` for a `Required` member, which fails when reading strictly finds it missing or null.
  bool EnterRequired(std::string_view name);
  /// The number of elements: `size` when writing.
  std::size_t BeginArray(std::size_t size);
  /// False when reading and there is no such member.
  bool EnterMember(std::string_view name);
  void EnterElement(std::size_t index);

  ArchiveOptions options;
  /// From the root down to the value at hand.
  std::vector<Place> places;
};

}  // namespace engine
