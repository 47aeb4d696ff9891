/*
 * Shortens numbers to a few whole digits and a suffix, tells whether a text is a number, and draws
 * large random numbers. The numeric overloads write their value out in plain digits and pass it to
 * the text overload, which splits off the digits to cut and adds commas, decimals and suffix.
 * Because that step works on text, it cuts digits without any rounding.
 */
#include "core/extensions/number_ext.h"

#include "engine/prelude.h"
#include "engine/text/strings.h"

namespace NumberExt {
namespace {

constexpr int kGroupDigits = 3;
constexpr int kDecimalsFrom = 1000;

/// The suffix for that many groups of three digits.
std::string ExponentCode(int groups) {
  constexpr std::array kNamed{"", "K", "M", "B", "T"};
  constexpr int kLetters = 26;
  if (groups < std::ssize(kNamed)) return kNamed[groups];
  // Two letters count in base 26 from the first unnamed group: 5 groups give code 0, "aa", and 31
  // give 26, "ba". The cap of 675 keeps both within a to z, so still larger numbers stay at "zz".
  const int code = std::min<int>(groups - kNamed.size(), kLetters * kLetters - 1);
  return {static_cast<char>('a' + code / kLetters), static_cast<char>('a' + code % kLetters)};
}

std::string WithCommas(std::string_view digits) {
  std::string text(digits);
  // Going from the right keeps the places still to come valid: "1234567" gets commas at 4 and then
  // 1. The signed size lets short texts skip the loop.
  for (auto place = std::ssize(digits) - kGroupDigits; place > 0; place -= kGroupDigits) text.insert(place, ",");
  return text;
}

std::string Decimals(std::string_view rest, int precision) {
  if (precision < 1) return {};
  std::string decimals = Strings::Replace(rest, ".", "");
  // Cuts or pads to the exact length: "567" gives ".56" for precision 2 and ".56700" for 5.
  decimals.resize(precision, '0');
  return "." + decimals;
}

/// Its shortest digits and then zeros, since the exact value of 1e24 begins with nines.
std::string WholeDigits(double whole) {
  const std::vector<std::string> parts = Strings::Split(Format("{0}", whole), 'e');
  if (parts.size() == 1) return parts[0];
  std::string digits = Strings::Replace(parts[0], ".", "");
  // An exponent of 21 means 22 digits, so "1.5e+21" becomes "15" and twenty zeros. A minus sign
  // takes one more place.
  digits.resize(std::stoi(parts[1]) + (whole < 0 ? 2 : 1), '0');
  return digits;
}

}  // namespace

std::string ToShortString(int value, int digit) { return ToShortString(std::to_string(value), digit, 0); }

std::string ToShortString(std::int64_t value, int digit, int precision) {
  return ToShortString(std::to_string(value), digit, value >= kDecimalsFrom ? precision : 0);
}

std::string ToShortString(float value, int digit, int precision) {
  // By the digits that the float shows: 1e12f is really 999,999,995,904.
  const double shown = Strings::ParseDouble(Strings::FromNumber(value)).value_or(value);
  return ToShortString(shown, digit, precision);
}

std::string ToShortString(double value, int digit, int precision) {
  if (!std::isfinite(value)) return Format("{0}", value);
  // Adding zero turns -0 into 0.
  return ToShortString(WholeDigits(std::round(value) + 0.0), digit, value >= kDecimalsFrom ? precision : 0);
}

std::string ToShortString(std::string_view str, int digit, int precision) {
  if (digit < kGroupDigits) return std::string(str);
  // The sign comes off first, so that it is neither counted as a digit nor set apart by a comma.
  if (str.starts_with('-')) return "-" + ToShortString(str.substr(1), digit, precision);

  const int length = static_cast<int>(std::min(str.find('.'), str.size()));
  // Rounds up to whole groups: "1234567" with `digit` 3 has 7 - 3 = 4 digits too many, thus 2
  // groups, and keeps 1, which gives "1.23M" at precision 2. A `digit` of 3 or more leaves at
  // least one digit to keep; the early return above rules out the rest.
  const int groups = length > digit ? (length - digit - 1) / kGroupDigits + 1 : 0;
  const int kept = length - groups * kGroupDigits;
  return WithCommas(str.substr(0, kept)) + Decimals(str.substr(kept), precision) + ExponentCode(groups);
}

bool IsNumericText(std::string_view text) {
  std::string number = Strings::Trim(text);
  if (number.starts_with('(') && number.ends_with(')')) {
    number = "-" + number.substr(1, number.size() - 2);
  } else if (number.ends_with('-') || number.ends_with('+')) {
    std::rotate(number.begin(), number.end() - 1, number.end());
  }
  // A leading comma has to be caught before the commas are removed, or ",5" would pass as "5".
  return !number.starts_with(',') && Strings::ParseDouble(Strings::Replace(number, ",", ""));
}

double RandomValue() {
  constexpr int kLowPart = 100'000'000;
  const double high = Random::Range(0, std::numeric_limits<int>::max());
  // The product is computed in `double`, where an `int` would overflow. The second draw fills the
  // lowest eight digits.
  return high * kLowPart + Random::Range(0, std::numeric_limits<int>::max()) % kLowPart;
}

}  // namespace NumberExt
