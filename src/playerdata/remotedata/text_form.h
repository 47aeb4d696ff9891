#pragma once

#include <string>

#include "engine/prelude.h"

namespace kivra::remotedata {

/// Reads an `int`, `double` or `std::string` through the value's text, so 5, 5.0 and "5" are all five.
/// Throws `DataError` when the text is not a number of that kind.
template <class T>
T ReadThroughText(const Json& value);

template <>
std::string ReadThroughText(const Json& value);
template <>
int ReadThroughText(const Json& value);
template <>
double ReadThroughText(const Json& value);

}  // namespace kivra::remotedata
