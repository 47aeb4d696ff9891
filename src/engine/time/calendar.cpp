/*
 * Holds a moment as a count of milliseconds from the start of 1970, works out its calendar fields
 * on demand, and keeps the game's adjustable clock. A DateTime carries no time zone: local time is
 * the same kind of count, moved by the UTC offset. FromUnixMilliseconds clamps to the supported
 * range, and the constructor, Parse and the arithmetic go through it. In Calendar, one shared
 * Clock supplies a source, a shift and an offset; UtcNow adds the shift to the source, and Now
 * adds the offset to that.
 */
#include "engine/time/calendar.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/base/math.h"
#include "engine/base/services.h"
#include "engine/time/time.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// The last millisecond of the year 9999, in step with kLastYear. ToString relies on years of four
// digits.
constexpr std::int64_t kLatest = 253'402'300'799'999;
constexpr int kLastYear = 9999;

chrono::sys_days DayOf(DateTime time) {
  // Rounds down, not towards zero, so that a moment just before 1970 falls on 31 December 1969 and
  // the time since midnight does not come out negative.
  return chrono::floor<chrono::days>(
      chrono::sys_time<chrono::milliseconds>(chrono::milliseconds(time.UnixMilliseconds())));
}

std::int64_t SinceMidnight(DateTime time) { return time.UnixMilliseconds() - time.Date().UnixMilliseconds(); }

int DaysInMonth(int year, int month) {
  return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

/// Takes the fields of a date off the front of a text.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest(text) {}

  // Takes the character only if it is there, so that a failed call can also serve as a test for an
  // optional part.
  bool Skip(char wanted) {
    if (!rest.starts_with(wanted)) return false;
    rest.remove_prefix(1);
    return true;
  }
  // Wants exactly `digits` digits. On failure those already read stay taken, so the caller has to
  // give up on the text.
  bool Number(int digits, int min, int max, int& number) {
    for (number = 0; digits > 0; --digits) {
      if (!AtDigit()) return false;
      number = number * 10 + TakeDigit();
    }
    return number >= min && number <= max;
  }
  /// Digits finer than a millisecond are dropped.
  bool Fraction(int& milliseconds) {
    if (!AtDigit()) return false;
    // `worth` runs 100, 10, 1 and then 0, so ".1239" adds 123 and the digits after the third are
    // taken without effect. The sum is added to `milliseconds`, which must start at 0.
    for (int worth = 100; AtDigit(); worth /= 10) milliseconds += TakeDigit() * worth;
    return true;
  }
  bool AtEnd() const { return rest.empty(); }

 private:
  bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }
  int TakeDigit() {
    const int digit = rest.front() - '0';
    rest.remove_prefix(1);
    return digit;
  }

  std::string_view rest;
};

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  const chrono::sys_days first = chrono::year(std::clamp(year, 1, kLastYear)) / std::clamp(month, 1, 12) / 1;
  // The year and month are clamped, but the day and the time carry over: day 31 of February 2023
  // is 3 March, and day 0 is the last day of the month before.
  const std::int64_t days = first.time_since_epoch().count() + day - 1;
  *this = FromUnixMilliseconds(days * kDay + hour * kHour + minute * kMinute + second * kSecond);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  DateTime time;
  time.milliseconds = std::clamp(milliseconds, kEarliest, kLatest);
  return time;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  Scanner scan(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
  // The order matters: DaysInMonth needs the year and month that the earlier calls have filled in
  // and checked. "2023-02-29" fails, as that month has 28 days.
  const bool hasDate = scan.Number(4, 1, kLastYear, year) && scan.Skip('-') && scan.Number(2, 1, 12, month) &&
                       scan.Skip('-') && scan.Number(2, 1, DaysInMonth(year, month), day);
  if (!hasDate) return std::nullopt;
  // A date alone means midnight. Once a "T" or a space is there, hours, minutes and seconds must
  // all follow.
  if (scan.Skip('T') || scan.Skip(' ')) {
    const bool hasTime = scan.Number(2, 0, 23, hour) && scan.Skip(':') && scan.Number(2, 0, 59, minute) &&
                         scan.Skip(':') && scan.Number(2, 0, 59, second);
    if (!hasTime || (scan.Skip('.') && !scan.Fraction(fraction))) return std::nullopt;
  }
  // The "Z" changes nothing in the result. An offset such as "+02:00" is left over, and so refused
  // below.
  scan.Skip('Z');
  if (!scan.AtEnd()) return std::nullopt;
  return FromUnixMilliseconds(DateTime(year, month, day, hour, minute, second).milliseconds + fraction);
}

int DateTime::Year() const { return static_cast<int>(chrono::year_month_day(DayOf(*this)).year()); }
int DateTime::Month() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).month()); }
int DateTime::Day() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).day()); }
int DateTime::Hour() const { return static_cast<int>(SinceMidnight(*this) / kHour); }
// Works from left to right: 3,725,000 ms after midnight leaves 125,000 past the hour, which is
// minute 2.
int DateTime::Minute() const { return static_cast<int>(SinceMidnight(*this) % kHour / kMinute); }
int DateTime::Second() const { return static_cast<int>(SinceMidnight(*this) % kMinute / kSecond); }
// Sunday is 0 and Saturday 6.
int DateTime::DayOfWeek() const { return static_cast<int>(chrono::weekday(DayOf(*this)).c_encoding()); }
int DateTime::DayOfYear() const { return static_cast<int>((DayOf(*this) - DayOf({Year(), 1, 1})).count()) + 1; }
DateTime DateTime::Date() const { return FromUnixMilliseconds(DayOf(*this).time_since_epoch().count() * kDay); }

DateTime DateTime::AddSeconds(double seconds) const {
  constexpr std::int64_t kWholeRange = kLatest - kEarliest;
  const auto step = Saturate<std::int64_t>(std::round(seconds * kSecond));
  // No two moments lie further apart than the whole range, so clamping the step loses nothing and
  // keeps the sum from overflowing before it is clamped in turn.
  return FromUnixMilliseconds(milliseconds + std::clamp(step, -kWholeRange, kWholeRange));
}

DateTime DateTime::AddDays(double days) const { return AddSeconds(days * (kDay / kSecond)); }

DateTime DateTime::AddMonths(int months) const {
  // Counts months from year 0, with January as 0, in 64 bits so that no `months` can overflow. One
  // month after 31 January 2024 is 24,289, which divides into year 2024 and remainder 1, February.
  const std::int64_t total = std::int64_t{Year()} * 12 + (Month() - 1) + months;
  if (total / 12 < 1) return {};
  if (total / 12 > kLastYear) return FromUnixMilliseconds(kLatest);
  const int year = static_cast<int>(total / 12);
  const int month = static_cast<int>(total % 12) + 1;
  // Without the smaller day, the constructor would carry 31 February over into March. Here it
  // becomes the 29th in 2024.
  const DateTime date(year, month, std::min(Day(), DaysInMonth(year, month)));
  return FromUnixMilliseconds(date.milliseconds + SinceMidnight(*this));
}

double DateTime::SecondsSince(DateTime earlier) const {
  return static_cast<double>(milliseconds - earlier.milliseconds) / kSecond;
}

std::string DateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}", Year(), Month(), Day(), Hour(), Minute(), Second(),
                     SinceMidnight(*this) % kSecond);
}

namespace Calendar {
namespace {

struct Clock {
  /// Set while the clock is simulated.
  std::optional<int> utcOffsetMinutes;
  /// What is added to the source to give UTC.
  std::int64_t shift = 0;

  std::int64_t Source() const {
    // A simulated clock follows Time::Real, in seconds, and not the system's clock.
    if (utcOffsetMinutes) return std::llround(Time::Real() * kSecond);
    return chrono::floor<chrono::milliseconds>(chrono::system_clock::now()).time_since_epoch().count();
  }

  // Seconds to add to UTC to get local time. The system's zone may give a different offset for
  // each moment; a simulated one is fixed.
  double UtcOffsetSecondsAt(DateTime utc) const {
    if (utcOffsetMinutes) return *utcOffsetMinutes * 60.0;
    const std::time_t seconds = utc.UnixMilliseconds() / kSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<double>(local.tm_gmtoff);
  }
};

AppLocal<Clock> clock;

}  // namespace

DateTime Now() { return ToLocal(UtcNow()); }
DateTime UtcNow() { return DateTime::FromUnixMilliseconds(clock->Source() + clock->shift); }
DateTime Today() { return Now().Date(); }
DateTime ToLocal(DateTime utc) { return utc.AddSeconds(clock->UtcOffsetSecondsAt(utc)); }

DateTime ToUtc(DateTime local) {
  // The first guess may fall on the wrong side of a change to or from summer time.
  const DateTime guess = local.AddSeconds(-clock->UtcOffsetSecondsAt(local));
  // Say that the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30, read as if it were
  // UTC, gets +2 and a guess of 23:30 the day before; there the offset is +1, which gives the
  // right 00:30.
  return local.AddSeconds(-clock->UtcOffsetSecondsAt(guess));
}

// Stores a difference and not a moment, so that the clock runs on from the time set.
void Set(DateTime local) { clock->shift = ToUtc(local).UnixMilliseconds() - clock->Source(); }
// Starts from UtcNow, which includes the present shift, so repeated calls add up.
void Advance(double seconds) { clock->shift = UtcNow().AddSeconds(seconds).UnixMilliseconds() - clock->Source(); }

void Simulate(DateTime local, int utcOffsetMinutes) {
  // Must come before Set: both the offset and the source that Set measures against depend on it.
  clock->utcOffsetMinutes = utcOffsetMinutes;
  Set(local);
}

}  // namespace Calendar
}  // namespace engine
