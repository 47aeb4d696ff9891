#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/calendar.h"

namespace sdk {

struct NotificationChannel {
  enum class Importance { None, Low, Default, High };

  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  /// Milliseconds, off and on in turn; empty for the device's own.
  std::vector<std::int64_t> vibrationPattern;
};

struct Notification {
  enum class Style { Plain, BigText };

  std::string title;
  std::string text;
  /// Local time.
  engine::DateTime fireTime;
  std::optional<double> repeatSeconds;
  std::string smallIcon;
  Style style = Style::Plain;
  /// Goes away when it is tapped.
  bool autoCancel = false;
};

/// The system's notifications, which show while the application does not run.
class NotificationCentre {
 public:
  virtual ~NotificationCentre() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// The id to cancel it by.
  virtual int Send(const Notification& notification, const std::string& channelId) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
};

}  // namespace sdk
