#include "engine/data/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/math.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

using Document = nlohmann::ordered_json;

/// Copying, writing and freeing a tree all recurse, so the text must not choose the depth.
constexpr std::size_t kMaxDepth = 128;

/// Builds a tree straight from the parser's events, whose names are the library's.
class TreeBuilder {
 public:
  Json root;
  std::string problem;

  bool null() { return Add(nullptr); }
  bool boolean(bool flag) { return Add(flag); }
  bool number_integer(std::int64_t number) { return Add(number); }
  bool number_unsigned(std::uint64_t number) {
    return std::in_range<std::int64_t>(number) ? Add(number) : Add(static_cast<double>(number));
  }
  bool number_float(double number, const std::string&) { return Add(number); }
  bool string(std::string& text) { return Add(std::move(text)); }
  bool binary(Document::binary_t&) { return false; }
  bool key(std::string& name) {
    memberName = std::move(name);
    return true;
  }
  bool start_object(std::size_t) { return Open(Json::Map{}); }
  bool start_array(std::size_t) { return Open(Json::Array{}); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const std::exception& error) {
    // What comes before the first space is the library's error code.
    const std::string_view message = error.what();
    problem = message.substr(message.find(' ') + 1);
    return false;
  }

 private:
  Json& Place(Json value) {
    if (open.empty()) return root = std::move(value);
    if (open.back()->IsArray()) return open.back()->AsArray().emplace_back(std::move(value));
    return open.back()->Set(std::move(memberName), std::move(value));
  }
  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json container) {
    if (open.size() == kMaxDepth) {
      problem = fmt::format("parse error: values are nested more than {} deep", kMaxDepth);
      return false;
    }
    open.push_back(&Place(std::move(container)));
    return true;
  }
  bool Close() {
    open.pop_back();
    return true;
  }

  std::vector<Json*> open;
  std::string memberName;
};

bool Build(std::string_view text, TreeBuilder& builder) {
  return Document::sax_parse(text.data(), text.data() + text.size(), &builder);
}

Document ToDocument(const Json& json) {
  switch (json.GetKind()) {
    case Json::Kind::Null: break;
    case Json::Kind::Bool: return json.AsBool();
    case Json::Kind::Integer: return json.AsInt64();
    case Json::Kind::Double: return json.AsDouble();
    case Json::Kind::String: return json.AsString();
    case Json::Kind::Timestamp: return json.AsTimestamp().ToString();
    case Json::Kind::Array: {
      Document::array_t elements;
      elements.reserve(json.AsArray().size());
      for (const Json& element : json.AsArray()) elements.push_back(ToDocument(element));
      return Document(std::move(elements));
    }
    case Json::Kind::Map: {
      Document::object_t members;
      members.reserve(json.AsMap().size());
      for (const auto& [name, member] : json.AsMap()) members.emplace_back(name, ToDocument(member));
      return Document(std::move(members));
    }
  }
  return nullptr;
}

constexpr const char* kKindNames[] = {"null", "true or false", "a number", "a number",
                                      "text", "a date",        "a list",   "an object"};

[[noreturn]] void ThrowWrongKind(Json::Kind wanted, Json::Kind found) {
  throw DataError(
      fmt::format("should be {} but is {}", kKindNames[static_cast<int>(wanted)], kKindNames[static_cast<int>(found)]));
}

template <Json::Kind Wanted, class Variant>
auto& Expect(Variant& value) {
  auto* held = std::get_if<static_cast<std::size_t>(Wanted)>(&value);
  if (!held) ThrowWrongKind(Wanted, static_cast<Json::Kind>(value.index()));
  return *held;
}

const Json kNull;

}  // namespace

Json::Json() = default;
Json::Json(std::nullptr_t) {}
Json::Json(float number) : value(Strings::ParseDouble(Strings::FromNumber(number)).value_or(number)) {}
Json::Json(double number) : value(number) {}
Json::Json(const char* text) : value(std::string(text)) {}
Json::Json(std::string text) : value(std::move(text)) {}
Json::Json(std::string_view text) : value(std::string(text)) {}
Json::Json(DateTime timestamp) : value(timestamp) {}
Json::Json(Array elements) : value(std::move(elements)) {}
Json::Json(Map members) : value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both go through a temporary because `other` may be one of this value's own members.
Json& Json::operator=(const Json& other) { return *this = Json(other); }
Json& Json::operator=(Json&& other) noexcept {
  auto taken = std::move(other.value);
  value = std::move(taken);
  return *this;
}

Json Json::Parse(std::string_view text) {
  TreeBuilder builder;
  if (!Build(text, builder)) throw DataError(builder.problem);
  return std::move(builder.root);
}

std::optional<Json> Json::TryParse(std::string_view text) {
  TreeBuilder builder;
  if (!Build(text, builder)) return std::nullopt;
  return std::move(builder.root);
}

std::string Json::Dump(int indent) const {
  return ToDocument(*this).dump(indent, ' ', /*ensure_ascii=*/false, Document::error_handler_t::replace);
}

bool Json::AsBool() const { return Expect<Kind::Bool>(value); }

int Json::AsInt() const { return Saturate<int>(AsDouble()); }

std::int64_t Json::AsInt64() const {
  if (const auto* fraction = std::get_if<double>(&value)) return Saturate<std::int64_t>(*fraction);
  return Expect<Kind::Integer>(value);
}

double Json::AsDouble() const {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  return Expect<Kind::Double>(value);
}

const std::string& Json::AsString() const { return Expect<Kind::String>(value); }

DateTime Json::AsTimestamp() const {
  if (IsString()) {
    if (const std::optional<DateTime> parsed = DateTime::Parse(AsString())) return *parsed;
  }
  return Expect<Kind::Timestamp>(value);
}

const Json::Array& Json::AsArray() const { return Expect<Kind::Array>(value); }
Json::Array& Json::AsArray() { return Expect<Kind::Array>(value); }
const Json::Map& Json::AsMap() const { return Expect<Kind::Map>(value); }
Json::Map& Json::AsMap() { return Expect<Kind::Map>(value); }

const Json* Json::Find(std::string_view name) const { return IsMap() ? AsMap().Find(name) : nullptr; }

const Json* Json::FindIgnoringCase(std::string_view name) const {
  if (!IsMap()) return nullptr;
  if (const Json* exact = Find(name)) return exact;
  for (const auto& [key, member] : AsMap()) {
    if (Strings::EqualsIgnoringCase(key, name)) return &member;
  }
  return nullptr;
}

const Json& Json::operator[](std::string_view name) const {
  const Json* member = Find(name);
  return member ? *member : kNull;
}

Json& Json::Set(std::string name, Json member) {
  if (IsNull()) value = Map{};
  return AsMap()[name] = std::move(member);
}

bool Json::operator==(const Json& other) const { return value == other.value; }

}  // namespace engine
