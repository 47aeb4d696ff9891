#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prelude.h"

/// Fields of a record that an outside service sends. A service is free to send a member that the game does not use in
/// a shape of its own, and an id or a message as a number: a member named here keeps the field's value when it holds
/// a kind that does not fit, and a text takes any other value as its JSON text ("4711" for 4711). What the game relies
/// on is named on the archive as usual, so that a reply without it fails. Writing is the archive's own.
///
///     void Fields(Archive& a) {
///       a("code", code);
///       ReplyFields{a}("message", message)("data", data);
///     }
class ReplyFields {
 public:
  enum class Names { AnyCase, Exact };

  explicit ReplyFields(Archive& a, Names names = Names::AnyCase) : a(a), names(names) {}

  template <class T>
  ReplyFields& operator()(std::string_view name, T& field) {
    if (!a.IsReading()) {
      a(name, field);
    } else if (const Json* member = names == Names::Exact ? a.Input().Find(name) : a.Input().FindIgnoringCase(name)) {
      Read(*member, field);
    }
    return *this;
  }

 private:
  template <class T>
  void Read(const Json& member, T& field) const {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
      if (!member.IsNull()) {
        field = member.IsString() ? member.AsString() : member.Dump();
      } else if constexpr (!std::is_same_v<T, std::string>) {
        field.reset();
      }
    } else {
      T value = field;
      try {
        Archive::Read(member, value, {.ignoreCase = names == Names::AnyCase});
        field = std::move(value);
      } catch (const DataError&) {
      }
    }
  }

  Archive& a;
  const Names names;
};
