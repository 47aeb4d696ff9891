#pragma once

#include <map>
#include <string>

#include "sdk/notifications/notification_centre.h"

namespace local {

/// Stands in for the system's notifications. It keeps what is scheduled and shows nothing.
class LocalNotificationCentre final : public sdk::NotificationCentre {
 public:
  std::map<std::string, sdk::NotificationChannel> channels;
  /// By id, which is the order they were sent in.
  std::map<int, sdk::Notification> pending;

  void RegisterChannel(const sdk::NotificationChannel& channel) override { channels[channel.id] = channel; }
  /// Like the real one, it drops a notification whose channel was never registered.
  int Send(const sdk::Notification& notification, const std::string& channelId) override {
    ++lastId;
    if (channels.contains(channelId)) pending[lastId] = notification;
    return lastId;
  }
  void Cancel(int id) override { pending.erase(id); }
  void CancelAll() override { pending.clear(); }

 private:
  int lastId = 0;
};

}  // namespace local
