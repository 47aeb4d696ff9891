#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prelude.h"

/// What an offer token says about the visit.
struct JwtPayload {
  /// The player's id at the offer service.
  std::string userId;
  std::string sessionId;
  std::string gameId;
  std::string platform;
  std::string questCampaignId;
  /// When it was issued, in seconds since 1970.
  std::int64_t iat = 0;
  std::string iss;

  void Fields(Archive& a);
};

/// Reads a JSON Web Token without checking its signature, which is the offer service's business.
/// Both give nothing for a text without a ".", and throw `DataError` for a payload that cannot be read.
namespace JwtDecoder {

/// The payload's JSON text.
std::optional<std::string> DecodePayload(std::string_view token);
std::optional<JwtPayload> DecodeToJwtPayload(std::string_view token);

}  // namespace JwtDecoder
