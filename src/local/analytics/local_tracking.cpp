#include "local/analytics/local_tracking.h"

#include "local/provide_as.h"

namespace local {

void ProvideTracking() {
  ProvideAs<LocalConsent>();
  ProvideAs<LocalBackend, sdk::CloudBackend, sdk::CloudMessaging>();
  ProvideAs<LocalAnalytics, sdk::CloudAnalytics>();
  ProvideAs<LocalRemoteValues, sdk::RemoteValues>();
  ProvideAs<LocalAttribution, sdk::Attribution>();
  ProvideAs<LocalNotificationCentre, sdk::NotificationCentre>();
  ProvideAs<LocalAnalyticsServer>();
  ProvideAs<LocalOfferServer>();
}

}  // namespace local
