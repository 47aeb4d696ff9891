/*
 * Reads and writes values in nested maps by dotted path, and turns documents into text and back
 * with their timestamps intact. The path functions take the first name off the path and recurse on
 * the rest. PackDocument and UnpackDocument mirror each other: one swaps timestamps for tagged
 * maps before dumping, the other swaps them back after parsing.
 */
#include "sdk/cloud/document_values.h"

namespace sdk {
namespace {

/// No field has a dot in its name, so a map with this member is never a document's own.
constexpr const char* kTimestampTag = ".timestamp";

template <class Change>
void ForEachChild(Json& value, Change change) {
  if (value.IsArray()) {
    for (Json& element : value.AsArray()) change(element);
  } else if (value.IsMap()) {
    for (auto& [name, member] : value.AsMap()) change(member);
  }
}

// Children go first, so the map that replaces a timestamp is not walked itself. A timestamp at
// 1500 ms becomes a map whose only member holds 1500.
void TagTimestamps(Json& value) {
  ForEachChild(value, TagTimestamps);
  if (value.GetKind() == Json::Kind::Timestamp) {
    value = Json::Map{{kTimestampTag, value.AsTimestamp().UnixMilliseconds()}};
  }
}

void RestoreTimestamps(Json& value) {
  ForEachChild(value, RestoreTimestamps);
  if (const Json* milliseconds = value.Find(kTimestampTag)) {
    value = DateTime::FromUnixMilliseconds(milliseconds->AsInt64());
  }
}

}  // namespace

void SetField(Json& document, std::string_view path, Json value) {
  if (!document.IsMap()) document = Json::Map{};
  // For "Stats.5" this takes the member "Stats", then sets "5" inside it.
  const std::size_t dot = path.find('.');
  Json& member = document.AsMap()[std::string(path.substr(0, dot))];
  if (dot == std::string_view::npos) {
    member = std::move(value);
  } else {
    SetField(member, path.substr(dot + 1), std::move(value));
  }
}

const Json& FieldAt(const Json& document, std::string_view path) {
  const std::size_t dot = path.find('.');
  const Json& member = document[path.substr(0, dot)];
  return dot == std::string_view::npos ? member : FieldAt(member, path.substr(dot + 1));
}

const Json* FindField(const Json& document, std::string_view path) {
  const std::size_t dot = path.find('.');
  const Json* member = document.IsMap() ? document.Find(path.substr(0, dot)) : nullptr;
  if (!member || dot == std::string_view::npos) return member;
  return FindField(*member, path.substr(dot + 1));
}

bool IsInside(std::string_view path, std::string_view outer) {
  // The size test keeps the index in range and means that a path is not inside itself.
  return path.size() > outer.size() && path.starts_with(outer) && path[outer.size()] == '.';
}

std::string PackDocument(const Json& document) {
  Json tagged = document;
  TagTimestamps(tagged);
  return tagged.Dump();
}

Json UnpackDocument(std::string_view text) {
  Json document = Json::Parse(text);
  RestoreTimestamps(document);
  return document;
}

}  // namespace sdk
