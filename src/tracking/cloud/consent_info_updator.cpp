#include "tracking/cloud/consent_info_updator.h"

#include <algorithm>
#include <optional>

#include "core/device/android_util.h"
#include "core/main_thread_dispatcher.h"
#include "engine/text/strings.h"
#include "tracking/cloud/firebase_manager.h"

namespace kivra {
namespace {

constexpr const char* kMediationProviderId = "981";
/// Searched for in the provider list as text, so that it also matches inside a longer id.
constexpr const char* kSecondMediationProviderId = "2878";

// Purposes of the consent framework.
constexpr int kStoreOnDevice = 1;
constexpr int kCreateAdProfile = 3;
constexpr int kUseAdProfile = 4;
constexpr int kMeasureAds = 7;

/// The provider ids of an additional consent of version 1 or 2; nothing for any other text.
std::optional<std::string> ProvidersOf(std::string_view addTlConsent) {
  const std::vector<std::string> parts = Strings::Split(addTlConsent, '~');
  if (parts.size() < 2 || (parts[0] != "1" && parts[0] != "2")) return std::nullopt;
  return parts[1];
}

}  // namespace

ConsentInfoUpdator::ConsentResults::ConsentResults(std::string_view result) {
  const std::vector<std::string> parts = Strings::Split(result, '|');
  purposeConsents = parts[0];
  if (parts.size() > 1) addTlConsent = parts[1];
  IsLevelPlayConsent = CheckLevelPlayConsent();
  IsAppLovinConsent = CheckAppLovinConsent();
}

bool ConsentInfoUpdator::ConsentResults::CheckPurposeConsentsAt(int id) const {
  return id >= 1 && id <= std::ssize(purposeConsents) && purposeConsents[id - 1] == '1';
}

bool ConsentInfoUpdator::ConsentResults::CheckLevelPlayConsent() const {
  const std::optional<std::string> providers = ProvidersOf(addTlConsent);
  return providers && Strings::Contains(*providers, kSecondMediationProviderId);
}

bool ConsentInfoUpdator::ConsentResults::CheckAppLovinConsent() const {
  const std::optional<std::string> providers = ProvidersOf(addTlConsent);
  return providers && std::ranges::count(Strings::Split(*providers, '.'), std::string_view(kMediationProviderId)) > 0;
}

// The plug-in finds the node by this name, and may answer before the first frame.
void ConsentInfoUpdator::OnCreate() { node->name = "ConsentInfoUpdator"; }

void ConsentInfoUpdator::UpdateConsentInfo() {
  AndroidUtil::CallJavaStaticMethod(androidClassName, "UpdateConsentInfo");
}

void ConsentInfoUpdator::OnNodeMessage(const std::string& method, const std::string& argument) {
  if (method == "OnCompleted") OnCompleted(argument);
}

void ConsentInfoUpdator::OnCompleted(const std::string& result) {
  const ConsentResults& consent = *PurposeConsentsResult = ConsentResults(result);
  if (consent.HavePurposeConsents()) {
    const auto given = [&](int purpose) { return consent.CheckPurposeConsentsAt(purpose); };
    const bool storage = given(kStoreOnDevice);
    const bool adUserData = storage && given(kMeasureAds);
    const bool adPersonalization = given(kCreateAdProfile) && given(kUseAdProfile);
    FirebaseManager::UpdateConsentStatus(storage, storage, adUserData, adPersonalization);
  }
  MainThreadDispatcher::Enqueue(this, [] { OnUpdateCompleted->Raise(); });
}

}  // namespace kivra
