#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/net/http.h"
#include "engine/platform/platform.h"
#include "playerdata/rest/rest_api.h"
#include "sdk/ads/mediation_events.h"
#include "sdk/attribution/attribution.h"
#include "tracking/attribution/link_parameters.h"
#include "tracking/offerwall/jwt_decoder.h"
#include "tracking/offerwall/offer_log.h"

namespace pocket_offer {

/// Lets an outside offer service reward the players whom it sent here. Their link carries a token, which is stored and
/// validated; from then on their advertising revenue and their levels are reported under it.
///
/// It must exist before the analytics hub starts, or it misses the link that launched the game.
class ZivoduRedaz final : public kivra::SingletonMono<ZivoduRedaz>, public OfferLog {
 public:
  using Text = const std::string&;

  /// The attempts at validating a token.
  static constexpr int MaxJwtRetries = 2;
  /// The error logged at each paid impression while there is no token, as for every player who came without an offer.
  static constexpr const char* kNoTokenForRevenue = "JWT is not available. Cannot track estimate revenue.";

  inline static AppLocal<Signal<Text>> OnQuestTrackingError;
  inline static AppLocal<Signal<>> OnQuestTrackingInitialized;

  /// Read at creation: when off, nothing is listened to.
  bool useZivoduRedaz = true;
  /// The game's id at the service, and the key of everything that is enciphered.
  std::string gameId = "5f0c7e21b9d3a0e8c4f71b2d";
  bool useDevUrl = false;
  // Without a closing "/".
  std::string devUrl;
  std::string prodUrl;

  void Fields(Archive& a);

  Text ZivoduRedazUrl() const { return useDevUrl ? devUrl : prodUrl; }
  /// The current offer token; empty for a player whom no offer has brought.
  Text JWT() const { return jwt; }
  /// What the token says; nothing without one.
  std::optional<JwtPayload> SessionInfo();

  /// Reports the player's new level or play count, if the token has been validated.
  void SendTrackingLevel(Text level);
  /// Sends an attribution event with the token, the fingerprint and the keys and values in `addtion`.
  Task<> HandleTrackingEvent(std::string eventToken, std::vector<std::string> addtion = {});

  // Both fail on a transport error, a status of 400 or above, and a reply that is no `T`. A null reply gives nothing.
  template <class T, class Body>
  Task<std::optional<T>> MakePostRequest(Text endpoint, const Body& requestBody) {
    return ReadReply<T>("POST", Post(endpoint, Archive::Write(requestBody)));
  }
  template <class T>
  Task<std::optional<T>> MakeGetRequest(Text endpoint, const Json::Map& queryParams = {}) {
    return ReadReply<T>("GET", Get(endpoint, queryParams));
  }

  std::string XXTEAEncrypt(Text data, Text key) const;
  /// Always deciphers with `gameId`; throws when the text is not what `XXTEAEncrypt` made under it.
  std::string XXTEADecrypt(Text encryptedData, Text key) const;

  static bool IsAndroid() { return Platform::Kind() == PlatformKind::Android; }
  static bool IsIOS() { return Platform::Kind() == PlatformKind::IOS; }
  static bool IsEditor() { return Platform::Kind() == PlatformKind::Editor; }

  void OnCreate() override;

 private:
  // Links and the start
  void HandleAppsFlyerDeepLinkResolved(const kivra::LinkParameters& deepLinkDataDictionary);
  void HandleAppsFlyerDeepLinkEmpty();
  void FindToken(const kivra::LinkParameters& link);
  void HandleZivoduRedazParams(Text zivoduRedazParams);
  void HandleJWTParams(Text token);
  void OnZivoduRedazInit();
  Task<> TryGetCountryCode();
  Task<> InitializeQuestTracking();
  Task<> ContinueWithFingerPrint(std::string fingerPrint);
  Task<> ValidateJwtTracking();
  Task<> AttemptValidation(int attempt);
  void GetDeviceFingerPrint(const std::function<void(Text)>& onGetDeviceFingerPrint) const;
  std::string BuildFingerPrint() const;
  std::string AdvertisingId() const;

  // Reports
  void OnAdRevenueMax(Text adUnitId, const sdk::MediatedAdInfo& adInfo);
  void OnAdRevenueMaxAppOpen(Text adUnitId, const sdk::MediatedAdInfo& adInfo);
  void OnAdRevenueAdmob(const sdk::AdRevenue& adRevenue, const sdk::AttributionValues& additionalParameters);
  void TrackAppsFlyerRevenue(Text placement, Text revenueString) const;
  Task<> TrackEstimateRevenue(std::string adSource, std::string adFormat, std::optional<double> revenue,
                              std::optional<std::string> country, std::string biddingType = {},
                              std::string instanceName = {});
  Task<> TrackDeepLink(std::string deeplink, std::string deviceFingerprint = {}, std::string platform = {});
  std::string EncipherPayload(const char* kind, const Json& payload) const;
  sdk::AttributionValues Credentials() const;

  // Requests
  Task<std::string> Post(std::string endpoint, Json body);
  Task<std::string> Get(std::string endpoint, Json::Map queryParams);

  template <class T>
  Task<std::optional<T>> ReadReply(const char* method, Task<std::string> reply) {
    try {
      co_return kivra::RestAPI::Deserialize<T>(co_await reply);
    } catch (const std::exception& error) {
      LogError("HTTP {} request failed: {}", method, error.what());
      throw;
    }
  }

  /// A post whose reply must not be null.
  template <class T, class Body>
  Task<T> Exchange(std::string endpoint, Body requestBody) {
    const std::optional<T> reply = co_await MakePostRequest<T>(endpoint, requestBody);
    if (!reply) throw DataError("The reply is empty");
    co_return *reply;
  }

  std::string jwt;
  std::optional<JwtPayload> currentSessionInfo;
  std::string deviceFingerPrint;
  /// All parameters of the last link, as a query.
  std::string deepLinkDicString;
  std::optional<std::string> countryCode;
  bool startFromDeepLink = false;
  /// The service has validated the token in this run.
  bool isReady = false;
  bool isIniting = false;
};

}  // namespace pocket_offer
