/*
 * Answers the offer wall's three tracking requests and issues the tokens that they carry. Each
 * route goes through Routes::Answer, which runs one endpoint, journals what it returns and wraps
 * it in an envelope; an endpoint refuses by throwing Refusal. Tokens are made and checked with the
 * same Signed, so both sides agree as long as the signing key stays the same.
 */
#include "local/offerwall/local_offer_server.h"

#include <sodium.h>

#include "core/xxtea.h"
#include "engine/data/crypto.h"
#include "engine/storage/resources.h"
#include "engine/text/strings.h"
#include "local/server/local_server.h"

namespace local {
namespace {

constexpr int kRefused = 1;
constexpr std::string_view kBearer = "Bearer ";
constexpr auto kUrlSafe = Crypto::Base64::UrlSafe;

/// Answered in the envelope, not by the status.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const unsigned char* BytesOf(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Uses the init, update and final calls because they take a key of any length, where libsodium's
// one-step function wants exactly 32 bytes. Returns the 32 raw bytes, not hex.
std::string HmacSha256(std::string_view message, std::string_view key) {
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, BytesOf(key), key.size());
  crypto_auth_hmacsha256_update(&state, BytesOf(message), message.size());
  unsigned char digest[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_final(&state, digest);
  return {std::begin(digest), std::end(digest)};
}

// sodium_memcmp compares a single length, so the sizes are checked first. Its time does not tell
// how many leading bytes matched.
bool EqualInConstantTime(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string TokenPart(const Json& json) { return Crypto::ToBase64(json.Dump(), kUrlSafe); }

Response Envelope(int code, std::string_view message, const Json& data = {}) {
  return Response::FromJson(Json::Map{{"code", code}, {"message", message}, {"data", data}});
}

}  // namespace

struct LocalOfferServer::Routes {
  std::string gameId;
  std::string signingKey;
  // A link may carry a token.
  Journal reports{"offer-wall", {"deeplink"}};

  void Fields(Archive& a) { a("gameId", gameId)("signingKey", signingKey); }

  // Returns the whole token, "header.payload.signature", not just the signature.
  std::string Signed(const std::string& headerAndPayload) const {
    return headerAndPayload + "." + Crypto::ToBase64(HmacSha256(headerAndPayload, signingKey), kUrlSafe);
  }

  /// The payload of the request's token.
  Json Authenticate(const Request& request) const {
    const std::string header = request.headers.ValueOr("authorization");
    if (!header.starts_with(kBearer)) throw Refusal("No token");
    const std::string token = header.substr(kBearer.size());
    const std::vector<std::string> parts = Strings::Split(token, '.');
    // The count is checked first, so that parts[0] and parts[1] exist. The signature is then made
    // anew and the whole token compared, so a change to any of the three parts is refused. The
    // header's "alg" is not consulted.
    if (parts.size() != 3 || !EqualInConstantTime(token, Signed(parts[0] + "." + parts[1])))
      throw Refusal("Bad signature");
    return Json::Parse(Crypto::FromBase64(parts[1], kUrlSafe).value_or(""));
  }

  Json Decipher(const Json& body) const {
    // The game's id is the key, so data enciphered for another game does not come out as a report.
    const std::optional<std::string> text = kivra::Xxtea::DecryptFromBase64(body["data"].AsString(), gameId);
    if (!text) throw Refusal("The data cannot be deciphered");
    return Json::Parse(*text);
  }

  Json Validate(const Request& request) const {
    const Json token = Authenticate(request);
    // "isValid" can be a constant, as a bad token has already thrown. The game's id comes from the
    // settings, the other two from the token.
    return Json::Map{
        {"userId", token["userId"]}, {"gameId", gameId}, {"sessionId", token["sessionId"]}, {"isValid", true}};
  }

  Json TrackDeepLink(const Request& request) const {
    const Json body = Json::Parse(request.body);
    if (body["gameId"] != Json(gameId)) throw Refusal("Unknown game");
    return Decipher(body);
  }

  Json TrackRevenue(const Request& request) const {
    // Called for its throw alone; the payload is not needed here.
    Authenticate(request);
    const Json report = Decipher(Json::Parse(request.body));
    // Zero is accepted.
    if (report["revenue"].AsDouble() < 0) throw Refusal("The revenue is negative");
    return report;
  }

  using Endpoint = Json (Routes::*)(const Request&) const;

  // Only a Refusal becomes an envelope, with code 1; any other exception, such as one from
  // parsing, leaves this method for the caller to handle.
  Response Answer(Endpoint endpoint, const Request& request) {
    try {
      if (request.headers.ValueOr("x-device-fingerprint").empty()) throw Refusal("No device fingerprint");
      const Json data = (this->*endpoint)(request);
      // Reached only when the endpoint has not thrown, so refused requests leave no entry. The
      // name is what follows the last slash: "/offers/quests/trackingDeeplink" is filed as
      // "trackingDeeplink".
      reports.Append(request.time, request.path.substr(request.path.rfind('/') + 1), data.AsMap());
      return Envelope(0, "ok", data);
    } catch (const Refusal& refusal) {
      return Envelope(kRefused, refusal.what());
    }
  }
};

LocalOfferServer::LocalOfferServer() : routes(std::make_shared<Routes>()) {
  // Loaded before the routes are added, so no request meets an empty id or key.
  Resources::Load("StandIns/OfferServer", *routes);
  const auto route = [this](const char* path, Routes::Endpoint endpoint) {
    Service<LocalServer>().Route(
        "POST", kPath + std::string(path),
        [routes = routes, endpoint](const Request& request) { return routes->Answer(endpoint, request); });
  };
  route("/quests/validateJwtTracking", &Routes::Validate);
  route("/quests/trackingDeeplink", &Routes::TrackDeepLink);
  route("/questUserTrackings/trackingEstimateRevenue", &Routes::TrackRevenue);
}

std::string LocalOfferServer::IssueToken(const std::string& userId) const {
  const Json header = Json::Map{{"alg", "HS256"}, {"typ", "JWT"}};
  const Json payload = Json::Map{{"userId", userId},
                                 {"sessionId", "visit-" + userId},
                                 {"gameId", routes->gameId},
                                 {"platform", "android"},
                                 {"questCampaignId", "welcome"},
                                 {"iat", Calendar::UtcNow().UnixMilliseconds() / 1000},
                                 {"iss", LocalServer::kHost}};
  return routes->Signed(TokenPart(header) + "." + TokenPart(payload));
}

std::string LocalOfferServer::LinkWith(const std::string& token) {
  // Encoding turns the inner "=" into "%3D", so that the name and the token travel together as the
  // one value of `deep_link_value`.
  return "quendel://offer?deep_link_value=" + Strings::PercentEncode("pocket_params=" + token);
}

const Journal& LocalOfferServer::Reports() const { return routes->reports; }

}  // namespace local
