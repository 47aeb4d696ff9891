/*
 * Keeps a list of notifications that features have registered and hands them, with generated
 * reminders, to the system's notification centre when the application loses focus. `OnAppFocus`
 * drives this: it clears what was scheduled, then on leaving schedules everything anew from one
 * reading of the clock. Adding or removing a registered notification changes only the list and
 * takes effect at the next leaving. `Init` has to come first, because it creates the channel that
 * `SendNotification` uses by default.
 */
#include "tracking/notifications/push_notification.h"

#include <algorithm>

#include "core/config/third_party_config.h"
#include "engine/app/application.h"

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr double kHalfDay = 0.5;
constexpr int kTestMinutes = 5;
constexpr const char* kSmallIcon = "notify_icon_small";
constexpr const char* kTestMessage = "This is Test Notification Message called when debug log is enabled";

// Gives the next multiple of five minutes, strictly later than now. At 10:07 integer division
// gives 5 and the sum is 10, so 10:10; at 10:10 it is 10:15. At 10:58 the minute becomes 60, which
// the addition in seconds carries over to 11:00.
DateTime NextTestMark(DateTime now) {
  const int minute = now.Minute() / kTestMinutes * kTestMinutes + kTestMinutes;
  return now.Date().AddSeconds(now.Hour() * kSecondsPerHour + minute * kSecondsPerMinute);
}

}  // namespace

PushNotificationConfig PushNotificationConfig::Load() {
  return kivra::ThirdPartyConfig::Section<PushNotificationConfig>(&kivra::ThirdPartyConfig::pushNotiConfig);
}

std::vector<DateTime> PushNotificationConfig::ReminderTimes(DateTime now) const {
  // Starts from the later of the day's two times: with `hourToPush` 8 this is 20:00, even when it
  // is still before 08:00.
  DateTime first = now.Date().AddSeconds(hourToPush * kSecondsPerHour).AddDays(kHalfDay);
  // Only the hours are compared. At 18:59 the difference is 2 and 20:00 stays; at 19:00 it is 1,
  // so the first reminder moves to 08:00 the next day. After 20:00 the difference is zero or
  // negative, which moves it too.
  if (first.Hour() - now.Hour() <= 1) first = first.AddDays(kHalfDay);

  std::vector<DateTime> times;
  // With `days` 7 this gives 14 times, the last of them six and a half days after the first. Zero
  // or fewer days give none.
  for (int i = 0; i < 2 * days; ++i) times.push_back(first.AddDays(i * kHalfDay));
  return times;
}

namespace kivra {

GameNotification::GameNotification(std::string title, std::string message, DateTime fireTime)
    : Title(std::move(title)),
      Message(std::move(message)),
      FireTime(fireTime),
      Method(NotificationMethod::SpecificDate) {}

// `FireTime` is left at its default here; `ScheduleNotifications` does not read it for this
// method.
GameNotification::GameNotification(std::string title, std::string message, int secondsDelay)
    : Title(std::move(title)),
      Message(std::move(message)),
      Seconds(secondsDelay),
      Method(NotificationMethod::DelayAfterBackground) {}

void PushNotification::Init() {
  ClearAll();
  Ins()->CreateChannel(DEFAULT_CHANNEL_ID, "Default", "Default Notification Channel",
                       sdk::NotificationChannel::Importance::Default, /*canShowBadge=*/true, /*enableLights=*/true,
                       /*vibrate=*/true, /*vibrationPattern=*/{});
}

// Cancels only what the notification centre holds. The registered list stays, so its entries are
// scheduled again at the next leaving.
void PushNotification::ClearAll() {
  if (!Ins()->ManualClearNotification) Use<sdk::NotificationCentre>().CancelAll();
}

// The type of the last argument picks the constructor, and with it the `Method` that decides how
// the time is worked out.
int PushNotification::AddNotification(std::string title, std::string message, DateTime fireTime) {
  return notifications->emplace_back(std::move(title), std::move(message), fireTime).Id;
}

int PushNotification::AddNotification(std::string title, std::string message, int secondsDelay) {
  return notifications->emplace_back(std::move(title), std::move(message), secondsDelay).Id;
}

void PushNotification::RemoveNotification(int notificationId) {
  // An unknown id is ignored.
  const auto found = std::ranges::find(*notifications, notificationId, &GameNotification::Id);
  if (found != notifications->end()) notifications->erase(found);
}

void PushNotification::OnAppFocus(bool focused) {
  // Cleared on leaving as well, because `OnAppQuit` can follow a loss of focus and would otherwise
  // schedule the same set a second time.
  ClearAll();
  if (!focused) ScheduleNotifications();
}

void PushNotification::ScheduleNotifications() {
  const DateTime now = Calendar::Now();
  ScheduleReminders(now);
  for (const GameNotification& each : *notifications) {
    // A delay counts from this leaving, so it starts over each time. A fixed date that has passed
    // is skipped but stays in the list.
    if (each.Method == NotificationMethod::DelayAfterBackground) {
      SendNotification(each.Title, each.Message, now.AddSeconds(each.Seconds));
    } else if (each.FireTime > now) {
      SendNotification(each.Title, each.Message, each.FireTime);
    }
  }
}

void PushNotification::ScheduleReminders(DateTime now) {
  const auto config = PushNotificationConfig::Load();
  // Without texts there is nothing to pick from below. This also leaves out the test message.
  if (config.contents.empty()) return;

  const std::string& title = Application::Current().Options().name;
  if (Log::IsEnabled()) SendNotification(title, kTestMessage, NextTestMark(now));
  for (const DateTime time : config.ReminderTimes(now)) {
    // Switching windows must not change how a seeded game plays.
    const int pick = Random::Cosmetic().Range(0, static_cast<int>(config.contents.size()));
    SendNotification(title, config.contents[pick], time);
  }
}

void PushNotification::SendNotification(const std::string& title, const std::string& message, DateTime fireTime,
                                        std::optional<double> repeatInterval, const std::string& channel) {
  const sdk::Notification notification{.title = title,
                                       .text = message,
                                       .fireTime = fireTime,
                                       .repeatSeconds = repeatInterval,
                                       .smallIcon = kSmallIcon,
                                       .style = sdk::Notification::Style::BigText,
                                       .autoCancel = true};
  Use<sdk::NotificationCentre>().Send(notification, channel);
}

void PushNotification::CreateChannel(const std::string& identifier, const std::string& name, const std::string& content,
                                     sdk::NotificationChannel::Importance importance, bool canShowBadge,
                                     bool enableLights, bool vibrate,
                                     const std::vector<std::int64_t>& vibrationPattern) {
  Use<sdk::NotificationCentre>().RegisterChannel(
      {identifier, name, content, importance, canShowBadge, enableLights, vibrate, vibrationPattern});
}

// Takes a different id from the one `AddNotification` returns, which belongs to
// `RemoveNotification`.
void PushNotification::CancelNotification(int id) { Use<sdk::NotificationCentre>().Cancel(id); }

}  // namespace kivra
