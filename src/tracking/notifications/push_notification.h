#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "sdk/notifications/notification_centre.h"

/// The "pushNotiConfig" section of `ThirdPartyConfig`.
struct PushNotificationConfig {
  static PushNotificationConfig Load();

  /// Reminders come at this hour and twelve hours later.
  int hourToPush = 8;
  int days = 7;
  /// Each reminder takes one at random.
  std::vector<std::string> contents;

  /// Two a day in local time, the first of them more than an hour ahead by the clock's hour.
  std::vector<DateTime> ReminderTimes(DateTime now) const;

  void Fields(Archive& a) { a("hourToPush", hourToPush)("days", days)("contents", contents); }
};

namespace kivra {

enum class NotificationMethod { SpecificDate, DelayAfterBackground };

/// A notification that a feature has registered.
struct GameNotification {
  GameNotification(std::string title, std::string message, DateTime fireTime);
  GameNotification(std::string title, std::string message, int secondsDelay);

  int Id = Random::Range(1, std::numeric_limits<int>::max());
  std::string Title;
  std::string Message;
  DateTime FireTime;
  int Seconds = 0;
  NotificationMethod Method;
};

/// Schedules reminders when the player leaves, and takes them all back when the player returns.
class PushNotification final : public SingletonMono<PushNotification> {
 public:
  static constexpr const char* DEFAULT_CHANNEL_ID = "default_channel";

  /// Never cancel anything.
  bool ManualClearNotification = false;

  static void Init();
  static void ClearAll();
  // Registered for the run, and sent at every leaving. Both return the id to remove it by.
  static int AddNotification(std::string title, std::string message, DateTime fireTime);
  static int AddNotification(std::string title, std::string message, int secondsDelay);
  static void RemoveNotification(int notificationId);

  void ScheduleNotifications();
  void SendNotification(const std::string& title, const std::string& message, DateTime fireTime,
                        std::optional<double> repeatInterval = {}, const std::string& channel = DEFAULT_CHANNEL_ID);
  void CreateChannel(const std::string& identifier, const std::string& name, const std::string& content,
                     sdk::NotificationChannel::Importance importance, bool canShowBadge, bool enableLights,
                     bool vibrate, const std::vector<std::int64_t>& vibrationPattern);
  /// By the notification centre's id.
  void CancelNotification(int id);

  void OnAppFocus(bool focused) override;
  void OnAppQuit() override { OnAppFocus(false); }

 private:
  void ScheduleReminders(DateTime now);

  inline static AppLocal<std::vector<GameNotification>> notifications;
};

}  // namespace kivra
