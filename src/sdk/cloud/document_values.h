#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.h"

namespace sdk {

/// Sets the value at a dotted path such as "Stats.5". Whatever lies on the way and is not a map becomes one.
void SetField(Json& document, std::string_view path, Json value);

/// The value at a dotted path, or null.
const Json& FieldAt(const Json& document, std::string_view path);
/// The value at a dotted path, which may be a null that the document holds; nothing where it holds no value.
const Json* FindField(const Json& document, std::string_view path);
/// "Items.5" is inside "Items", but "Items.51" is not inside "Items.5".
bool IsInside(std::string_view path, std::string_view outer);

/// Calls `visit` with the path of everything in `value`, found at `path`, that is not a map with members.
template <class Visit>
void ForEachLeaf(const Json& value, const std::string& path, const Visit& visit) {
  if (!value.IsMap() || value.AsMap().empty()) return visit(path);
  for (const auto& [name, member] : value.AsMap()) ForEachLeaf(member, path + "." + name, visit);
}

/// A text form of a document that, unlike plain JSON, keeps timestamps apart from texts.
std::string PackDocument(const Json& document);
Json UnpackDocument(std::string_view text);

}  // namespace sdk
