/*
 * Brings a value to text first and parses numbers from that text, so both number readers share the
 * string reader's rules.
 */
#include "playerdata/remotedata/text_form.h"

#include "engine/text/strings.h"

namespace kivra::remotedata {

template <>
std::string ReadThroughText(const Json& value) {
  if (value.IsNull()) return {};
  if (value.IsString()) return value.AsString();
  // A double takes `FromNumber` so that 5.0 becomes "5", which the integer reader can parse.
  return value.GetKind() == Json::Kind::Double ? Strings::FromNumber(value.AsDouble()) : value.Dump();
}

template <>
int ReadThroughText(const Json& value) {
  if (const auto number = Strings::ParseInt(ReadThroughText<std::string>(value))) return *number;
  throw DataError(value.Dump() + " is not a 32-bit integer");
}

template <>
double ReadThroughText(const Json& value) {
  if (const auto number = Strings::ParseDouble(ReadThroughText<std::string>(value))) return *number;
  throw DataError(value.Dump() + " is not a number");
}

}  // namespace kivra::remotedata
