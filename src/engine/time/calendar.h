#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A reading of a wall clock, to the millisecond, in the years 1 to 9999. It does not know its time zone.
/// Arithmetic stops at the ends of that range.
class DateTime {
 public:
  /// The earliest date: midnight on 1 January of the year 1.
  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  /// Reads what `ToString` writes; the time, the fraction and a closing "Z" are optional.
  static std::optional<DateTime> Parse(std::string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  /// 0 for Sunday to 6 for Saturday.
  int DayOfWeek() const;
  /// 1 for 1 January.
  int DayOfYear() const;
  /// The midnight that began this day.
  DateTime Date() const;

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const;
  /// A day that the month lacks becomes its last.
  DateTime AddMonths(int months) const;
  double SecondsSince(DateTime earlier) const;

  std::int64_t UnixMilliseconds() const { return milliseconds; }
  /// "2026-03-09T17:05:00.000"
  std::string ToString() const;

  auto operator<=>(const DateTime&) const = default;

 private:
  static constexpr std::int64_t kEarliest = -62'135'596'800'000;

  std::int64_t milliseconds = kEarliest;
};

/// The wall clock: the system's, or in stepped mode one that starts at a given date and follows real time.
namespace Calendar {

DateTime Now();
DateTime UtcNow();
DateTime Today();
DateTime ToUtc(DateTime local);
DateTime ToLocal(DateTime utc);

/// Moves the clock as the player would in the system's settings. No time passes on the other clocks.
void Set(DateTime local);
void Advance(double seconds);

/// Leaves the system's clock and time zone: from now on the clock starts at `local` and follows `Time::Real()`.
void Simulate(DateTime local, int utcOffsetMinutes = 0);

}  // namespace Calendar
}  // namespace engine
