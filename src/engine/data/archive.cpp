#include "engine/data/archive.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/template.h"
#include "engine/text/strings.h"

namespace engine {
namespace {

/// The input as `getter` gives it; its complaint about another kind gains the source and the field.
template <class Result>
Result Take(const Archive& archive, Result (Json::*getter)() const) {
  try {
    return (archive.Input().*getter)();
  } catch (const DataError& error) {
    archive.Fail(error.what());
  }
}

std::optional<Color> ParseColor(std::string_view text) {
  const bool hasAlpha = text.size() == sizeof "#RRGGBBAA" - 1;
  if (!text.starts_with('#') || (!hasAlpha && text.size() != sizeof "#RRGGBB" - 1)) return std::nullopt;
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
  return hasAlpha ? Color::Hex(bits >> 8, (bits & 0xFF) / 255.f) : Color::Hex(bits);
}

/// Steps from one text to the other, each a letter added, dropped or changed, ignoring case.
std::size_t Distance(std::string_view from, std::string_view to) {
  std::vector<std::size_t> row(to.size() + 1);
  for (std::size_t j = 0; j < row.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    std::size_t diagonal = std::exchange(row[0], i);
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const bool same = Strings::EqualsIgnoringCase(from.substr(i - 1, 1), to.substr(j - 1, 1));
      diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)}));
    }
  }
  return row.back();
}

/// The name that `typed` was most likely meant to be, if one is close.
std::string_view Likeliest(std::string_view typed, const std::vector<std::string_view>& names) {
  constexpr std::size_t kFarthest = 2;
  std::string_view best;
  std::size_t bestDistance = kFarthest + 1;
  for (const std::string_view name : names) {
    if (const std::size_t distance = Distance(typed, name); distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

std::string ColorText(Color color) {
  const auto digits = [](float channel) { return fmt::format("{:02X}", RoundToInt(Clamp01(channel) * 255)); };
  return "#" + digits(color.r) + digits(color.g) + digits(color.b) + (color.a < 1 ? digits(color.a) : "");
}

}  // namespace

Archive::Archive(const Json* in, Json* out, ArchiveOptions options) : options(std::move(options)), places{{in, out}} {}

void Archive::Fail(std::string_view problem) const {
  std::string path;
  for (std::size_t i = 1; i < places.size(); ++i) {
    const Place& place = places[i];
    path += place.index >= 0 ? fmt::format("[{}]", place.index) : fmt::format("{}{}", i > 1 ? "." : "", place.member);
  }
  throw DataError(fmt::format("{}{}{} {}", options.source, options.source.empty() ? "" : ": ",
                              path.empty() ? "the value" : path, problem));
}

void Archive::Plain(bool& field) {
  if (IsReading()) {
    field = Take(*this, &Json::AsBool);
  } else {
    *places.back().out = field;
  }
}

void Archive::Plain(float& field) {
  if (IsReading()) {
    field = static_cast<float>(Take(*this, &Json::AsDouble));
    if (std::isinf(field)) Fail("is too large");
  } else {
    *places.back().out = field;
  }
}

void Archive::Plain(double& field) {
  if (IsReading()) {
    field = Take(*this, &Json::AsDouble);
  } else {
    *places.back().out = field;
  }
}

void Archive::Plain(std::string& field) {
  if (IsReading()) {
    field = Take(*this, &Json::AsString);
  } else {
    *places.back().out = field;
  }
}

void Archive::Plain(DateTime& field) {
  if (IsReading()) {
    field = Take(*this, &Json::AsTimestamp);
  } else {
    *places.back().out = field;
  }
}

void Archive::Plain(Vec2& field) {
  std::vector<float> pair{field.x, field.y};
  Elements(pair);
  if (pair.size() != 2) Fail("should be [x, y]");
  if (IsReading()) field = {pair[0], pair[1]};
}

void Archive::Plain(Color& field) {
  if (IsReading()) {
    const std::optional<Color> color = ParseColor(Take(*this, &Json::AsString));
    if (!color) Fail(R"(should be a colour such as "#FFC83D")");
    field = *color;
  } else {
    *places.back().out = ColorText(field);
  }
}

void Archive::Plain(Template& field) {
  if (IsReading()) {
    field = Template::Named(Take(*this, &Json::AsString));
  } else {
    *places.back().out = field.Name();
  }
}

void Archive::Plain(Json& field) {
  if (IsReading()) {
    field = Input();
  } else {
    *places.back().out = field;
  }
}

std::int64_t Archive::IntegerValue(std::int64_t current, std::int64_t min, std::uint64_t max) {
  if (!IsReading()) {
    *places.back().out = current;
    return current;
  }
  const std::int64_t number = Take(*this, &Json::AsInt64);
  const bool exact = static_cast<double>(number) == Input().AsDouble();
  if (!exact || number < min || std::cmp_greater(number, max)) {
    Fail(fmt::format("should be a whole number from {} to {} but is {}", min, max, Input().Dump()));
  }
  return number;
}

std::int64_t Archive::EnumValue(std::int64_t current, detail::EnumSignatures signatures) {
  if (IsReading() && Input().IsString()) {
    const std::optional<int> value = detail::ValueOfName(signatures, Input().AsString());
    if (!value) Fail(fmt::format("has the unknown value {}", Input().Dump()));
    return *value;
  }
  if (IsReading() && options.strict && Input().IsNumber()) {
    const std::int64_t number = IntegerValue(current, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (detail::NameOfValue(signatures, number).empty()) Fail(fmt::format("has the unknown value {}", number));
    return number;
  }
  if (!IsReading() && !options.enumsAsNumbers) {
    if (const std::string_view name = detail::NameOfValue(signatures, current); !name.empty()) {
      *places.back().out = name;
      return current;
    }
  }
  return IntegerValue(current, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::int64_t Archive::IntegerKey(std::string_view name) const {
  const std::optional<std::int64_t> key = Strings::ParseInt64(name);
  if (!key) Fail("should have a whole number for its name");
  return *key;
}

void Archive::BeginMap() {
  if (IsReading()) {
    Take<const Json::Map&>(*this, &Json::AsMap);
  } else if (Json& out = *places.back().out; !out.IsMap()) {
    out = Json::Map{};
  }
}

void Archive::RefuseUnaskedMembers() const {
  const std::vector<std::string_view>& asked = places.back().asked;
  for (const auto& [name, member] : Input().AsMap()) {
    const auto matches = [&](std::string_view known) {
      return options.ignoreCase ? Strings::EqualsIgnoringCase(known, name) : known == name;
    };
    if (std::ranges::any_of(asked, matches)) continue;
    const std::string_view meant = Likeliest(name, asked);
    Fail(fmt::format("has the unknown member \"{}\"{}", name,
                     meant.empty() ? "" : fmt::format(" (did you mean \"{}\"?)", meant)));
  }
}

bool Archive::EnterRequired(std::string_view name) {
  const bool strict = options.strict && IsReading();
  if (!EnterMember(name)) {
    if (!strict) return false;
    places.push_back({nullptr, nullptr, name});
    Fail("is missing");
  }
  if (strict && Input().IsNull()) Fail("is missing");
  return true;
}

std::size_t Archive::BeginArray(std::size_t size) {
  if (IsReading()) return Take<const Json::Array&>(*this, &Json::AsArray).size();
  *places.back().out = Json::Array(size);
  return size;
}

bool Archive::EnterMember(std::string_view name) {
  if (!IsReading()) {
    places.push_back({nullptr, &places.back().out->Set(std::string(name), nullptr), name});
    return true;
  }
  if (options.strict) places.back().asked.push_back(name);
  const Json* member = options.ignoreCase ? Input().FindIgnoringCase(name) : Input().Find(name);
  if (member) places.push_back({member, nullptr, name});
  return member != nullptr;
}

void Archive::EnterElement(std::size_t index) {
  const Json* in = places.back().in;
  Json* out = places.back().out;
  places.push_back({.in = in ? &in->AsArray()[index] : nullptr,
                    .out = out ? &out->AsArray()[index] : nullptr,
                    .index = static_cast<int>(index)});
}

}  // namespace engine
