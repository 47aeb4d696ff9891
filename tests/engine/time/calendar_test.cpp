/*
 * Pins DateTime arithmetic and parsing to fixed dates, then moves the simulated wall clock within
 * a running engine.
 */
#include "support/engine_test.h"

namespace {

TEST(Dates, KnowTheCalendar) {
  const DateTime leapDay(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(leapDay.DayOfWeek(), 4);
  // The 31 days of January and the 29 of February.
  EXPECT_EQ(leapDay.DayOfYear(), 60);
  EXPECT_EQ(leapDay.AddSeconds(2.5).ToString(), "2024-03-01T00:00:00.500");
  // 2025 has no 29 February, so the day falls back to the 28th.
  EXPECT_EQ(leapDay.AddMonths(12), DateTime(2025, 2, 28, 23, 59, 58));
  EXPECT_EQ(leapDay.AddMonths(-3), DateTime(2023, 11, 29, 23, 59, 58));
  EXPECT_EQ(DateTime(1969, 12, 31, 18).Date(), DateTime(1969, 12, 31));
}

TEST(Dates, StopAtTheEndsOfTheirRange) {
  EXPECT_EQ(DateTime().AddDays(-1).ToString(), "0001-01-01T00:00:00.000");
  EXPECT_EQ(DateTime().AddMonths(-1), DateTime());
  EXPECT_EQ(DateTime().AddSeconds(1e300).ToString(), "9999-12-31T23:59:59.999");
  EXPECT_EQ(DateTime().AddMonths(std::numeric_limits<int>::max()).Year(), 9999);
}

TEST(Dates, ParseOnlyRealOnes) {
  EXPECT_EQ(DateTime::Parse("2026-03-09"), DateTime(2026, 3, 9));
  // Digits beyond the milliseconds leave no trace: .2504999 reads as .250.
  EXPECT_EQ(DateTime::Parse("2026-03-09T17:05:00.2504999Z"), DateTime(2026, 3, 9, 17, 5).AddSeconds(0.25));
  for (const char* text : {"", "2026-3-9", "2026-02-29", "0000-01-01", "2026-03-09T24:00:00", "2026-03-09x"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
}

using WallClock = EngineTest;

TEST_F(WallClock, FollowsRealTimeAndCanBeMoved) {
  EXPECT_EQ(Calendar::Now(), options.steppedStart);
  Calendar::Simulate({2030, 1, 1, 0, 30}, /*utcOffsetMinutes=*/60);
  Time::SetScale(0);
  Seconds(2);
  // 00:30 at an offset of 60 minutes is 23:30 UTC of the day before, and the two seconds pass
  // although the time scale is 0.
  EXPECT_EQ(Calendar::UtcNow(), DateTime(2029, 12, 31, 23, 30, 2));
  Calendar::Advance(24 * 3600);
  EXPECT_EQ(Calendar::Today(), DateTime(2030, 1, 2));
}

}  // namespace
