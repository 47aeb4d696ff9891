/*
 * Reads the payload, the second dot-separated part of a token, as JSON into a `JwtPayload`; the
 * other parts are not examined.
 */
#include "tracking/offerwall/jwt_decoder.h"

#include <algorithm>

#include "engine/data/crypto.h"
#include "engine/text/strings.h"

void JwtPayload::Fields(Archive& a) {
  a("userId", userId)("sessionId", sessionId)("gameId", gameId)("platform", platform);
  a("questCampaignId", questCampaignId)("iat", iat)("iss", iss);
}

std::optional<std::string> JwtDecoder::DecodePayload(std::string_view token) {
  const std::vector<std::string> parts = Strings::Split(token, '.');
  if (parts.size() < 2) {
    Log::Error("Invalid JWT token");
    return std::nullopt;
  }

  // Going by way of the standard alphabet also lets through a payload that its issuer has padded.
  std::string base64 = parts[1];
  std::ranges::replace(base64, '-', '+');
  std::ranges::replace(base64, '_', '/');
  while (base64.size() % 4 >= 2) base64 += '=';
  // By now a length of 4n+2 has gained two `=` and one of 4n+3 a single `=`. A length of 4n+1
  // cannot be valid Base64 and is passed on unpadded.
  const std::optional<std::string> payload = Crypto::FromBase64(base64);
  if (!payload) throw DataError("The token's payload is not Base64");
  return payload;
}

std::optional<JwtPayload> JwtDecoder::DecodeToJwtPayload(std::string_view token) {
  // Too few parts or an empty payload give no value, while bad Base64 throws, so callers must
  // handle both.
  const std::optional<std::string> payload = DecodePayload(token);
  if (!payload || payload->empty()) return std::nullopt;
  return Archive::Read<std::optional<JwtPayload>>(Json::Parse(*payload), {.source = "The token's payload"});
}
