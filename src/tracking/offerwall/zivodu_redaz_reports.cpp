#include "engine/text/strings.h"
#include "tracking/attribution/token_masking.h"
#include "tracking/offerwall/offer_records.h"
#include "tracking/offerwall/zivodu_redaz.h"
#include "tracking/offerwall/zivodu_redaz_define.h"
#include "tracking/tracking_constants.h"

namespace pocket_offer {

namespace Keys = ZivoduRedazDefine;
using Strings::FromNumber;

void ZivoduRedaz::SendTrackingLevel(Text level) { HandleTrackingEvent("af_level_achieved", {"af_level", level}); }

Task<> ZivoduRedaz::HandleTrackingEvent(std::string eventToken, std::vector<std::string> addtion) {
  if (isIniting) co_return;
  if (!isReady) co_await InitializeQuestTracking();
  if (!isReady || jwt.empty()) co_return;
  if (deviceFingerPrint.empty()) {
    LogError("deviceFingerPrint is empty");
    GetDeviceFingerPrint([this](Text fingerPrint) { deviceFingerPrint = fingerPrint; });
    co_return;
  }

  if (addtion.size() % 2 != 0) {
    LogError("Error: The number of additional parameters must be even (key-value pairs).");
    addtion.clear();
  }
  sdk::AttributionValues values = Credentials();
  std::string description;
  for (std::size_t i = 0; i < addtion.size(); i += 2) {
    values[addtion[i]] = addtion[i + 1];
    description += fmt::format(" ,{}: {} ", addtion[i], addtion[i + 1]);
  }
  Use<sdk::Attribution>().SendEvent(eventToken, values);
  LogInfo("Tracking Event: {} {}", description, kivra::ShortenToken(jwt));
}

sdk::AttributionValues ZivoduRedaz::Credentials() const {
  sdk::AttributionValues values;
  if (!jwt.empty()) values[Keys::JWT] = jwt;
  if (!deviceFingerPrint.empty()) values[Keys::DEVICE_FINGER_PRINT] = deviceFingerPrint;
  return values;
}

void ZivoduRedaz::OnAdRevenueMax(Text /*adUnitId*/, const sdk::MediatedAdInfo& adInfo) {
  LogInfo("MaxAd Receive Rev {} - {}", adInfo.adFormat, FromNumber(adInfo.revenue));
  TrackEstimateRevenue(adInfo.networkName, adInfo.adFormat, adInfo.revenue, countryCode);
}

void ZivoduRedaz::OnAdRevenueMaxAppOpen(Text /*adUnitId*/, const sdk::MediatedAdInfo& adInfo) {
  LogInfo("MaxAd Receive AppOpen Rev {} - {}", adInfo.adFormat, FromNumber(adInfo.revenue));
  TrackAppsFlyerRevenue(adInfo.adFormat, FromNumber(adInfo.revenue));
  TrackEstimateRevenue(adInfo.networkName, adInfo.adFormat, adInfo.revenue, countryCode);
}

void ZivoduRedaz::OnAdRevenueAdmob(const sdk::AdRevenue& adRevenue,
                                   const sdk::AttributionValues& additionalParameters) {
  const std::string* placement = additionalParameters.Find(kivra::tracking::TrackingConstants::kPlacement);
  if (!placement) throw std::invalid_argument("The revenue has no placement");

  LogInfo("Admob Receive Rev {} - {}", *placement, FromNumber(adRevenue.revenue));
  TrackAppsFlyerRevenue(*placement, FromNumber(adRevenue.revenue));
  TrackEstimateRevenue(adRevenue.monetizationNetwork, *placement, adRevenue.revenue, countryCode);
}

void ZivoduRedaz::TrackAppsFlyerRevenue(Text placement, Text revenueString) const {
  sdk::AttributionValues values = Credentials();
  values[Keys::AF_ADREV_AD_TYPE] = placement;
  values[Keys::AF_CURRENCY] = revenueString;  // The service reads the amount from this key.
  Use<sdk::Attribution>().SendEvent(Keys::AF_AD_VIEW, values);
}

Task<> ZivoduRedaz::TrackEstimateRevenue(std::string adSource, std::string adFormat, std::optional<double> revenue,
                                         std::optional<std::string> country, std::string biddingType,
                                         std::string instanceName) {
  const std::string amount = revenue ? FromNumber(*revenue) : "";
  LogInfo("TrackEstimateRevenue called with adFormat: {}, revenue: {}", adFormat, amount);
  if (jwt.empty() || !isReady || !revenue) co_return LogError("{}", kNoTokenForRevenue);

  try {
    const EstimateRevenueData data{adSource, adFormat, *revenue, country, biddingType, instanceName};
    const TrackingEstimateRevenueRequest request{EncipherPayload("Estimate revenue", Archive::Write(data))};
    const auto reply =
        co_await Exchange<TrackingEstimateRevenueResponse>("questUserTrackings/trackingEstimateRevenue", request);
    if (reply.code != 0) co_return;
    LogInfo(
        "Successfully tracked estimate adFormat: {}, adSource: {}, revenue: {}, country: {}, biddingType: {}, "
        "instanceName: {}, message: {}",
        adFormat, adSource, amount, country.value_or(""), biddingType, instanceName, reply.message);
  } catch (const std::exception& error) {
    LogError("TrackEstimateRevenue failed: {}", error.what());
  }
}

Task<> ZivoduRedaz::TrackDeepLink(std::string deeplink, std::string deviceFingerprint, std::string platform) {
  LogInfo("TrackDeeplink called with deeplink: {}", deeplink);
  if (deviceFingerprint.empty()) deviceFingerprint = deviceFingerPrint;
  if (platform.empty()) platform = IsAndroid() ? "android" : IsIOS() ? "ios" : "unknown";
  if (deviceFingerprint.empty()) co_return LogError("Device fingerprint is required. Cannot track deeplink.");

  try {
    const DeepLinkTrackingData data{deeplink, deviceFingerprint, platform};
    const DeepLinkTrackingRequest request{gameId, EncipherPayload("Deeplink tracking", Archive::Write(data))};
    const auto reply = co_await Exchange<DeepLinkTrackingResponse>("quests/trackingDeeplink", request);
    if (reply.code != 0) {
      LogWarning("TrackDeeplink returned non-zero code: {}, message: {}", reply.code, reply.message);
    } else {
      LogInfo("Successfully tracked deeplink: {}, deviceFingerprint: {}, platform: {}, message: {}", deeplink,
              deviceFingerprint, platform, reply.message);
    }
  } catch (const std::exception& error) {
    LogError("Track DeepLink failed: {}", error.what());
  }
}

std::string ZivoduRedaz::EncipherPayload(const char* kind, const Json& payload) const {
  const std::string text = payload.Dump();
  LogInfo("{} data to encrypt: {}", kind, text);
  const std::string enciphered = XXTEAEncrypt(text, gameId);
  LogInfo("Encrypted data length: {}", enciphered.size());
  return enciphered;
}

}  // namespace pocket_offer
