#include "local/attribution/local_attribution.h"

#include "engine/data/crypto.h"
#include "engine/storage/preferences.h"

namespace local {
namespace {

constexpr const char* kInstallIdPreference = "local_install_id";

}  // namespace

LocalAttribution::LocalAttribution() : installId(Preferences::GetString(kInstallIdPreference, Crypto::NewGuid())) {
  Preferences::SetString(kInstallIdPreference, installId);
}

void LocalAttribution::Start() {
  started = true;
  AnswerStart();
}

Task<> LocalAttribution::AnswerStart() {
  co_await NextFrame();
  const bool cameByLink = deepLinkAnswer && deepLinkAnswer->deferred;
  Json conversion = cameByLink ? deepLinkAnswer->parameters : Json::Map{};
  conversion.Set("af_status", cameByLink ? "Non-organic" : "Organic");
  if (settings.listener) settings.listener->onConversionDataSuccess(conversion.Dump());
  if (deepLinkAnswer) onDeepLink.Raise(*deepLinkAnswer);
}

void LocalAttribution::SendEvent(const std::string& name, const sdk::AttributionValues& values) {
  if (started) events.Append(Calendar::UtcNow(), name, ToValues(values));
}

void LocalAttribution::LogAdRevenue(const sdk::AdRevenue& revenue, const sdk::AttributionValues& additionalParameters) {
  if (!started) return;
  Json::Map values = ToValues(additionalParameters);
  values["network"] = revenue.monetizationNetwork;
  values["mediation"] = EnumName(revenue.mediationNetwork);
  values["currency"] = revenue.currency;
  values["revenue"] = revenue.revenue;
  events.Append(Calendar::UtcNow(), kAdRevenueEntry, std::move(values));
}

void LocalAttribution::Log(const std::string& tag, const std::string& text) {
  if (settings.debug) engine::Log::Info("[Attribution] {}: {}", tag, text);
}

}  // namespace local
