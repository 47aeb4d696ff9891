#pragma once

#include <string>
#include <string_view>

#include "core/singleton.h"

namespace kivra {

/// Asks the Android plug-in what the player consents to, and passes that on to the cloud backend.
class ConsentInfoUpdator final : public SingletonMono<ConsentInfoUpdator> {
 public:
  struct ConsentResults {
    ConsentResults() = default;
    /// Reads the plug-in's answer: the purposes, "|" and the additional consent.
    explicit ConsentResults(std::string_view result);

    /// One character a purpose; "1" is consent.
    std::string purposeConsents;
    /// A version, "~", and the ids of providers separated by ".".
    std::string addTlConsent;
    /// The additional consent's providers mention 2878.
    bool IsLevelPlayConsent = false;
    /// The additional consent names provider 981.
    bool IsAppLovinConsent = false;

    bool HavePurposeConsents() const { return !purposeConsents.empty(); }
    /// Purposes count from 1.
    bool CheckPurposeConsentsAt(int id) const;
    bool CheckLevelPlayConsent() const;
    bool CheckAppLovinConsent() const;
  };

  static constexpr const char* androidClassName = "com.kivras.ConsentInfoUpdator";

  /// After each answer.
  inline static AppLocal<Signal<>> OnUpdateCompleted;
  /// The last answer.
  inline static AppLocal<ConsentResults> PurposeConsentsResult;

  void UpdateConsentInfo();
  void OnCompleted(const std::string& result);

  void OnCreate() override;
  void OnNodeMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace kivra
