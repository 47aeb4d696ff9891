#pragma once

#include "local/analytics/local_analytics_server.h"
#include "local/analytics/local_backend.h"
#include "local/analytics/local_consent.h"
#include "local/analytics/local_remote_values.h"
#include "local/attribution/local_attribution.h"
#include "local/notifications/local_notification_centre.h"
#include "local/offerwall/local_offer_server.h"

namespace local {

/// Provides the stand-ins of these headers, each under its interfaces and under its own class:
/// `Use<local::LocalAnalytics>().events.Count("rewarded")`. Comes after `ProvideDevice`.
void ProvideTracking();

}  // namespace local
