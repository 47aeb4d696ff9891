#include "tracking/offerwall/zivodu_redaz.h"

#include "core/device/application_ext.h"
#include "core/device/application_helper.h"
#include "engine/storage/preferences.h"
#include "engine/text/strings.h"
#include "playerdata/user_data.h"
#include "tracking/attribution/apps_flyer_tracking.h"
#include "tracking/attribution/token_masking.h"
#include "tracking/offerwall/offer_records.h"
#include "tracking/offerwall/zivodu_redaz_define.h"
#include "tracking/offerwall/zivodu_redaz_init.h"
#include "tracking/offerwall/zivodu_redaz_utility.h"
#include "tracking/tracking_event.h"

namespace pocket_offer {
namespace {

namespace Keys = ZivoduRedazDefine;
using kivra::AppsFlyerTracking;
using kivra::LinkParameters;
using kivra::tracking::TrackingHelper::TextOf;

constexpr double kRetrySeconds = 2;
/// What a device reports when its owner has opted out of tracking.
constexpr const char* kWithheldAdvertisingId = "00000000-0000-0000-0000-000000000000";

/// A query, a single pair or a bare value, itself percent-encoded.
LinkParameters ParseOfferParameters(std::string_view encoded) {
  const std::string text = Strings::PercentDecode(encoded);
  if (Strings::Contains(text, "&")) return ZivoduRedazUtility::ParseQueryString("?" + text);

  LinkParameters parameters;
  if (const std::size_t equals = text.find('='); equals != text.npos) {
    parameters.Set(text.substr(0, equals), text.substr(equals + 1));
  } else {
    parameters.Set("value", text);
  }
  return parameters;
}

std::string DescribeSession(const JwtPayload& session) {
  return fmt::format("session info userId: {}, sessionId: {}, questCampaignId: {}", session.userId, session.sessionId,
                     session.questCampaignId);
}

}  // namespace

void ZivoduRedaz::Fields(Archive& a) {
  a("useZivoduRedaz", useZivoduRedaz)("enableDebugLogs", enableDebugLogs)("gameId", gameId);
  a("useDevUrl", useDevUrl)("devUrl", devUrl)("prodUrl", prodUrl);
}

void ZivoduRedaz::OnCreate() {
  if (!useZivoduRedaz) {
    LogInfo("Pocket Offer is disabled.");
    return;
  }
  AppsFlyerTracking::OnDeepLinkResolved->Connect(this, &ZivoduRedaz::HandleAppsFlyerDeepLinkResolved);
  AppsFlyerTracking::OnDeepLinkEmpty->Connect(this, &ZivoduRedaz::HandleAppsFlyerDeepLinkEmpty);
  AppsFlyerTracking::OnTrackRevenue->Connect(this, &ZivoduRedaz::OnAdRevenueAdmob);
  auto& mediation = Service<sdk::MediationEvents>();
  mediation.onBannerRevenuePaid.Connect(this, &ZivoduRedaz::OnAdRevenueMax);
  mediation.onInterstitialRevenuePaid.Connect(this, &ZivoduRedaz::OnAdRevenueMax);
  mediation.onRewardedRevenuePaid.Connect(this, &ZivoduRedaz::OnAdRevenueMax);
  mediation.onAppOpenRevenuePaid.Connect(this, &ZivoduRedaz::OnAdRevenueMaxAppOpen);
  ZivoduRedazInit::OnInit->Connect(this, &ZivoduRedaz::OnZivoduRedazInit);
  LogInfo("Pocket offer awake");
}

std::optional<JwtPayload> ZivoduRedaz::SessionInfo() {
  if (jwt.empty()) return std::nullopt;
  if (!currentSessionInfo) currentSessionInfo = JwtDecoder::DecodeToJwtPayload(jwt);
  return currentSessionInfo;
}

void ZivoduRedaz::HandleAppsFlyerDeepLinkResolved(const LinkParameters& deepLinkDataDictionary) {
  LogInfo("HandleAppsFlyerDeepLinkResolved: {}", deepLinkDicString);
  const bool hadLink = std::exchange(startFromDeepLink, true);
  const std::string lastLink =
      std::exchange(deepLinkDicString, ZivoduRedazUtility::ToQueryString(deepLinkDataDictionary.Entries()));
  try {
    FindToken(deepLinkDataDictionary);
  } catch (const DataError& error) {
    LogError("Ignoring a link whose token cannot be read: {}", error.what());
    startFromDeepLink = hadLink;
    deepLinkDicString = lastLink;
  }
}

void ZivoduRedaz::HandleAppsFlyerDeepLinkEmpty() {
  LogInfo("HandleAppsFlyerDeepLinkEmpty");
  startFromDeepLink = true;
}

void ZivoduRedaz::FindToken(const LinkParameters& link) {
  if (const Json* value = link.Find(Keys::DEEP_LINK_VALUE)) {
    LogInfo("Handle from deep link value");
    HandleZivoduRedazParams(TextOf(*value));
  } else if (const Json* inner = link.Find(Keys::LINK)) {
    LogInfo("Handle from link");
    HandleZivoduRedazParams(TextOf(*inner));
  } else if (const Json* token = link.Find(Keys::POCKET_PARAMS)) {
    LogInfo("Handle jwt from deepLink");
    HandleJWTParams(TextOf(*token));
  } else {
    LogError("AppsFlyer deep link params is null or missing!");
  }
}

void ZivoduRedaz::HandleZivoduRedazParams(Text zivoduRedazParams) {
  LogInfo("Handle params {}", zivoduRedazParams);
  if (zivoduRedazParams.empty()) return LogError("Handle params is empty!");

  const LinkParameters parameters = ParseOfferParameters(zivoduRedazParams);
  for (const auto& [key, value] : parameters.Entries()) LogInfo("params parsed: {} = {}", key, TextOf(value));
  const Json* token = parameters.Find(Keys::POCKET_PARAMS);
  if (!token) return LogError("pocket params is not exist! {}", zivoduRedazParams);
  HandleJWTParams(TextOf(*token));
}

void ZivoduRedaz::HandleJWTParams(Text token) {
  if (token.empty()) return LogError("jwt params is empty! , return");
  if (token == jwt) return LogInfo("JWT is same as current, return");
  // Anybody can write a link, and its token goes into a header.
  if (Strings::HasControlCharacters(token)) throw DataError("The token holds a control character");

  currentSessionInfo = JwtDecoder::DecodeToJwtPayload(token);
  jwt = token;
  if (!currentSessionInfo) return LogError("Session info is null!");
  if (currentSessionInfo->userId.empty()) return LogError("UserId is empty!");

  Preferences::SetString(Keys::POCKET_JWT, XXTEAEncrypt(jwt, gameId));
  Preferences::Save();
  LogInfo("JWT Saved - {}", DescribeSession(*currentSessionInfo));
  if (*ZivoduRedazInit::InitReady && !isReady) {
    LogInfo("start init quest tracking after deepLink actived");
    InitializeQuestTracking();
  }
}

void ZivoduRedaz::OnZivoduRedazInit() {
  if (*ZivoduRedazInit::InitReady) {
    LogInfo("start init quest tracking after boot");
    InitializeQuestTracking();
  } else {
    LogError("verify UserData failed! cancel quest tracking");
  }
  TryGetCountryCode();
  ZivoduRedazInit::OnInit->Disconnect(this);
}

Task<> ZivoduRedaz::TryGetCountryCode() {
  try {
    const std::optional<GeoCountry> geo = co_await ApplicationHelper::GetGeoCountry();
    countryCode = geo ? geo->country : "";
    LogInfo("TryGetCountryCode success: {}", *countryCode);
  } catch (const std::exception& error) {
    LogError("TryGetCountryCode failed: {}", error.what());
  }
}

// Ends without waiting for the validation that it starts.
Task<> ZivoduRedaz::InitializeQuestTracking() {
  const std::string stored = Preferences::GetString(Keys::POCKET_JWT);
  if (!stored.empty()) jwt = XXTEADecrypt(stored, gameId);
  if (isIniting) co_return;

  isIniting = true;
  LogInfo("Initializing quest tracking system...");
  GetDeviceFingerPrint([this](Text fingerPrint) { ContinueWithFingerPrint(fingerPrint); });
}

Task<> ZivoduRedaz::ContinueWithFingerPrint(std::string fingerPrint) {
  if (fingerPrint.empty()) {
    LogError("Device fingerprint is empty!");
    isIniting = false;
    co_return;
  }
  deviceFingerPrint = fingerPrint;

  if (jwt.empty()) {
    LogWarning("JWT is empty, cannot validate tracking session! deepLink: {}", deepLinkDicString);
    if (startFromDeepLink) TrackDeepLink(deepLinkDicString);
    isIniting = false;
    co_return;
  }

  try {
    const std::optional<JwtPayload> session = SessionInfo();
    if (!session) throw DataError("The token has no payload");
    LogInfo("JWT {}", DescribeSession(*session));
    co_await ValidateJwtTracking();
    isIniting = false;
    OnQuestTrackingInitialized->Raise();
    LogSuccess("Quest tracking system initialized successfully!");
  } catch (const std::exception& error) {
    isIniting = false;
    OnQuestTrackingError->Raise(error.what());
    LogError("Failed to initialize quest tracking: {}", error.what());
  }
}

Task<> ZivoduRedaz::ValidateJwtTracking() {
  for (int attempt = 1;; ++attempt) {
    try {
      co_return co_await AttemptValidation(attempt);
    } catch (const std::exception& error) {
      LogError("JWT validation failed (attempt {}): {}", attempt, error.what());
      LogError("Exception details: {}: {}", TypeName(typeid(error)), error.what());
      if (attempt == MaxJwtRetries) {
        LogError("JWT validation failed after {} attempts. Giving up.", MaxJwtRetries);
        OnQuestTrackingError->Raise(error.what());
        throw;
      }
    }
    LogInfo("Retrying JWT validation in {} seconds... (attempt {}/{})", kRetrySeconds, attempt + 1, MaxJwtRetries);
    co_await RealSeconds(kRetrySeconds);
  }
}

Task<> ZivoduRedaz::AttemptValidation(int attempt) {
  LogInfo("Validating JWT tracking session... (attempt {}/{})", attempt, MaxJwtRetries);
  LogInfo("JWT Token: {}", kivra::ShortenToken(jwt));
  LogInfo("Device Fingerprint: {}", deviceFingerPrint);
  LogInfo("Base URL: {}", ZivoduRedazUrl());
  if (jwt.empty()) throw std::runtime_error("JWT token is empty or null");
  if (deviceFingerPrint.empty()) throw std::runtime_error("Device fingerprint is empty or null");

  LogInfo("About to make POST request...");
  const auto reply = co_await Exchange<JwtValidationResponse>("quests/validateJwtTracking", Json(Json::Map{}));
  if (reply.code != 0) {
    LogError("JWT validation failed with code {}: {}", reply.code, reply.message);
    throw std::runtime_error("Failed to validate JWT: " + reply.message);
  }
  isReady = true;
  LogSuccess("JWT tracking session validated successfully");
}

void ZivoduRedaz::GetDeviceFingerPrint(const std::function<void(Text)>& onGetDeviceFingerPrint) const {
  onGetDeviceFingerPrint(BuildFingerPrint());
}

std::string ZivoduRedaz::BuildFingerPrint() const {
  const std::string installId = Use<sdk::Attribution>().InstallId();
  if (installId.empty()) {
    LogError("AppsFlyer get AfId failed!");
    return {};
  }
  LogSuccess("get afId success: {}", installId);

  const std::string advertisingId = AdvertisingId();
  if (advertisingId.empty() || advertisingId == kWithheldAdvertisingId) {
    LogWarning("advertisingId is empty!");
    return {};
  }
  const std::string fingerPrint = fmt::format("{}${}${}", kivra::UserData::UserId(), installId, advertisingId);
  LogInfo("Get User Device Finger Print done: {}", fingerPrint);
  return fingerPrint;
}

std::string ZivoduRedaz::AdvertisingId() const {
  try {
    const std::string id = ApplicationExt::GetGAID();
    if (!id.empty()) LogSuccess("get advertisingId success: {}", id);
    return id;
  } catch (const std::exception& error) {
    LogError("get advertisingId failed! error: {}", error.what());
    return {};
  }
}

}  // namespace pocket_offer
