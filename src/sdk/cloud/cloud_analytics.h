/*
 * Declares the interface through which events, user properties and consent reach the backend's
 * analytics. Event parameters and consent travel as ordered maps, and a parameter holds text, a
 * 64-bit integer or a double.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/base/ordered_map.h"

namespace sdk {

enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };

/// The cloud backend's analytics.
class CloudAnalytics {
 public:
  using Parameter = std::variant<std::string, std::int64_t, double>;
  using Parameters = engine::OrderedMap<std::string, Parameter>;
  using Consent = engine::OrderedMap<ConsentType, ConsentStatus>;

  // The name of a user property, so it is passed to SetUserProperty with its value as text.
  static constexpr const char* kAllowAdPersonalizationSignals = "allow_personalized_ads";

  virtual ~CloudAnalytics() = default;

  virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
  /// May be called before the backend has started.
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetConsent(const Consent& consent) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetSessionTimeout(int seconds) = 0;
};

}  // namespace sdk
