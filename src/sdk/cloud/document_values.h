#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.h"

namespace sdk {

/// Sets the value at a dotted path such as "Stats.5". Whatever lies on the way and is not a map becomes one.
void SetField(Json& document, std::string_view path, Json value);

/// A text form of a document that, unlike plain JSON, keeps timestamps apart from texts.
std::string PackDocument(const Json& document);
Json UnpackDocument(std::string_view text);

}  // namespace sdk
