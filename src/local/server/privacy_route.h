#pragma once

namespace local {

class LocalServer;

/// Answers a GET of anything under "/privacy/" with a page that stands in for a privacy policy, to any browser.
void AddPrivacyRoute(LocalServer& server);

}  // namespace local
