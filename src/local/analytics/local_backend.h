#pragma once

#include <string>
#include <vector>

#include "local/journal.h"
#include "sdk/cloud/cloud_analytics.h"
#include "sdk/cloud/cloud_backend.h"

namespace local {

/// Stands in for the cloud backend's start and its messaging. The start takes no time, because the boot does not wait
/// for it and what the later steps tell advertising is lost before it.
class LocalBackend final : public sdk::CloudBackend, public sdk::CloudMessaging, public Object {
 public:
  sdk::DependencyStatus status = sdk::DependencyStatus::Available;
  const std::string installationToken;
  const std::string messagingToken;
  std::vector<std::string> topics;
  bool permissionRequested = false;

  LocalBackend();

  Task<sdk::DependencyStatus> CheckAndFixDependencies() override { co_return status; }
  Task<std::string> InstallationToken() override { co_return installationToken; }
  void Subscribe(const std::string& topic) override { topics.push_back(topic); }
  void RequestPermission() override;

 private:
  Task<> HandOutToken();
};

/// Stands in for the cloud backend's analytics. Events are dropped until collection is on.
class LocalAnalytics final : public sdk::CloudAnalytics {
 public:
  Journal events{"cloud-analytics"};
  OrderedMap<std::string, std::string> userProperties;
  Consent consent;
  bool collecting = false;
  int sessionTimeout = 0;

  void LogEvent(const std::string& name, const Parameters& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override { userProperties[name] = value; }
  void SetConsent(const Consent& given) override { consent = given; }
  void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
  void SetSessionTimeout(int seconds) override { sessionTimeout = seconds; }
};

}  // namespace local
