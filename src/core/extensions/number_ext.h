#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/log.h"

/// The short form of amounts: 1.23K, 45.60M, 2,147,483K.
///
/// At most `digit` whole digits are kept; each three that are cut move the suffix on (K, M, B, T, aa, ab ... zz), and
/// `precision` of them follow the point. Digits are cut, never rounded. Mind the argument's type: an `int` never has
/// decimals, and the other numbers have them from 1000 on.
namespace NumberExt {

std::string ToShortString(int value, int digit = 3);
std::string ToShortString(std::int64_t value, int digit = 3, int precision = 2);
std::string ToShortString(float value, int digit = 3, int precision = 2);
std::string ToShortString(double value, int digit = 3, int precision = 2);
/// `str` is a number written out in full. With `digit` below 3 it comes back as it is.
std::string ToShortString(std::string_view str, int digit = 4, int precision = 0);

/// Whether the text is a number in any common style: " -1,234.5e3 ", "(12)", "7-".
bool IsNumericText(std::string_view text);

template <class T>
bool IsNumeric(const T& expression) {
  return IsNumericText(engine::Format("{0}", expression));
}

/// A random whole number below about 2e17.
double RandomValue();

}  // namespace NumberExt
