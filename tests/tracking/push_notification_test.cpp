/*
 * Checks when reminders fire and when they are pending. ReminderTimes works out the plan for a
 * given moment on its own, while the Reminders fixture drives the whole app: losing the focus
 * schedules and regaining it clears.
 */
#include "tracking/notifications/push_notification.h"

#include "support/tracking_test.h"

namespace {

using kivra::PushNotification;

DateTime March(int day, int hour, int minute = 0) { return {2030, 3, day, hour, minute}; }

TEST(ReminderRhythm, BeginsMoreThanAnHourAhead) {
  const struct {
    int hourToPush;
    DateTime now, first, last;
  } cases[] = {
      {8, March(6, 10, 15), March(6, 20), March(13, 8)},
      {8, March(6, 19, 30), March(7, 8), March(13, 20)},
      {8, March(6, 23), March(7, 8), March(13, 20)},
      {14, March(6, 10), March(7, 14), March(14, 2)},
  };
  // Only the ends of each plan are compared. From 6 March 20:00 to 13 March 8:00 is 156 hours,
  // room for fourteen times twelve hours apart. At 19:30 the 20:00 slot is only half an hour off,
  // so the plan begins the next morning.
  for (const auto& [hourToPush, now, first, last] : cases) {
    const std::vector<DateTime> times = PushNotificationConfig{.hourToPush = hourToPush}.ReminderTimes(now);
    ASSERT_EQ(times.size(), 14u);
    EXPECT_EQ(times.front(), first) << now.ToString();
    EXPECT_EQ(times.back(), last) << now.ToString();
  }
}

class Reminders : public TrackingTest {
 protected:
  static const auto& Pending() { return Use<local::LocalNotificationCentre>().pending; }
};

TEST_F(Reminders, ArePendingOnlyWhileThePlayerIsAway) {
  Log::SetEnabled(false);
  app->SetFocused(false);
  EXPECT_EQ(Pending().size(), 14u);
  app->SetFocused(true);
  EXPECT_TRUE(Pending().empty());

  Log::SetEnabled(true);
  Calendar::Set(March(6, 10, 59));
  app->SetFocused(false);
  // With the log on there is one more than the usual fourteen, due a minute after the clock's
  // 10:59.
  ASSERT_EQ(Pending().size(), 15u);
  EXPECT_EQ(Pending().begin()->second.fireTime, March(6, 11));

  PushNotification::Ins()->ManualClearNotification = true;
  app->SetFocused(true);
  EXPECT_EQ(Pending().size(), 15u);
}

TEST_F(Reminders, RegisteredOnesGoOutAtEveryLeaving) {
  // The empty config leaves no daily reminders, so the counts below are of registered ones alone.
  PatchAsset("ThirdPartyConfig", R"({"pushNotiConfig": {}})");
  Restart();
  PushNotification::AddNotification("Chest", "It is open", 3600);
  PushNotification::AddNotification("Sale", "It is over", March(1, 12));
  PushNotification::RemoveNotification(PushNotification::AddNotification("Quest", "Withdrawn", March(9, 12)));

  for (int leaving = 0; leaving < 2; ++leaving) {
    // Time passes before each leaving, so the 3600 seconds must run from the leaving and not from
    // the registration.
    Seconds(1);
    app->SetFocused(false);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending().begin()->second.fireTime, Calendar::Now().AddSeconds(3600));
    app->SetFocused(true);
  }
}

}  // namespace
