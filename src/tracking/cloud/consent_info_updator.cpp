#include "tracking/cloud/consent_info_updator.h"

#include <algorithm>

#include "core/device/android_util.h"
#include "core/main_thread_dispatcher.h"
#include "engine/text/strings.h"
#include "tracking/cloud/firebase_manager.h"

namespace kivra {
namespace {

constexpr const char* kMediationProviderId = "981";

// Purposes of the consent framework.
constexpr int kStoreOnDevice = 1;
constexpr int kCreateAdProfile = 3;
constexpr int kUseAdProfile = 4;
constexpr int kMeasureAds = 7;

}  // namespace

ConsentInfoUpdator::ConsentResults::ConsentResults(std::string_view result) {
  const std::vector<std::string> parts = Strings::Split(result, '|');
  purposeConsents = parts[0];
  if (parts.size() > 1) addTlConsent = parts[1];
  IsAppLovinConsent = CheckAppLovinConsent();
}

bool ConsentInfoUpdator::ConsentResults::CheckPurposeConsentsAt(int id) const {
  return id >= 1 && id <= std::ssize(purposeConsents) && purposeConsents[id - 1] == '1';
}

bool ConsentInfoUpdator::ConsentResults::CheckAppLovinConsent() const {
  const std::vector<std::string> parts = Strings::Split(addTlConsent, '~');
  if (parts.size() < 2 || (parts[0] != "1" && parts[0] != "2")) return false;
  return std::ranges::count(Strings::Split(parts[1], '.'), std::string_view(kMediationProviderId)) > 0;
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
