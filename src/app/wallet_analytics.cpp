/*
 * Forwards the wallet's reports to the tracking layer: user properties go to Firebase, earnings
 * and spendings to `TrackingManager`. It holds no state.
 */
#include "app/wallet_analytics.h"

#include "tracking/cloud/firebase_manager.h"
#include "tracking/tracking_manager.h"

namespace app {
namespace {

using kivra::tracking::TrackingManager;

// Turns an empty text into an absent value, so that a change without a source is reported as
// having none, not as having a blank one.
std::optional<std::string> IfGiven(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace

void WalletAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  kivra::FirebaseManager::SetUserProperty(name, value);
}

void WalletAnalytics::Earned(const Change& change) {
  TrackingManager::OnEarnCurrency(change.amount, change.currencyName, IfGiven(change.source),
                                  IfGiven(change.sourceContent));
}

void WalletAnalytics::Spent(const Change& change) {
  TrackingManager::OnSpendCurrency(change.amount, change.currencyName, IfGiven(change.source),
                                   IfGiven(change.sourceContent));
}

}  // namespace app
