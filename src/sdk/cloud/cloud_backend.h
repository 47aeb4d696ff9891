#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/routines/task.h"

namespace sdk {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOutdated, UnavailableOther };

/// The start of the cloud backend, which its other services wait for.
class CloudBackend {
 public:
  virtual ~CloudBackend() = default;

  virtual engine::Task<DependencyStatus> CheckAndFixDependencies() = 0;
  /// Identifies this installation to the backend. A secret.
  virtual engine::Task<std::string> InstallationToken() = 0;
};

/// The identity of whoever is signed in to the backend.
class CloudIdentity {
 public:
  virtual ~CloudIdentity() = default;

  /// A secret. Fails when nobody is signed in.
  virtual engine::Task<std::string> IdentityToken(bool forceRefresh) = 0;
};

/// Messages that the backend pushes to the device.
class CloudMessaging {
 public:
  virtual ~CloudMessaging() = default;

  /// With each new token under which the device can be reached.
  engine::Signal<const std::string&> onTokenReceived;

  virtual void Subscribe(const std::string& topic) = 0;
  virtual void RequestPermission() = 0;
};

}  // namespace sdk
