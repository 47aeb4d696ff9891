#pragma once

#include <optional>
#include <string>

#include "core/reply_fields.h"
#include "engine/prelude.h"

// What the game and the offer service send each other.

namespace pocket_offer {

/// The envelope of every reply. A `code` other than 0 is a refusal, and `message` says why. The game does not rely on
/// `data`.
template <class Data>
struct Reply {
  int code = 0;
  std::string message;
  Data data{};

  void Fields(Archive& a) {
    a("code", code);
    ReplyFields{a}("message", message)("data", data);
  }
};

struct JwtValidationData {
  std::string userId;
  std::string gameId;
  std::string sessionId;
  bool isValid = false;

  void Fields(Archive& a) { a("userId", userId)("gameId", gameId)("sessionId", sessionId)("isValid", isValid); }
};

using JwtValidationResponse = Reply<JwtValidationData>;

}  // namespace pocket_offer

struct DeepLinkTrackingData {
  std::string deeplink;
  std::string deviceFingerprint;
  std::string platform;

  void Fields(Archive& a) { a("deeplink", deeplink)("deviceFingerprint", deviceFingerprint)("platform", platform); }
};

struct DeepLinkTrackingRequest {
  std::string gameId;
  /// An enciphered `DeepLinkTrackingData`.
  std::string data;

  void Fields(Archive& a) { a("gameId", gameId)("data", data); }
};

using DeepLinkTrackingResponse = pocket_offer::Reply<DeepLinkTrackingData>;

struct EstimateRevenueData {
  std::string adSource;
  std::string adFormat;
  double revenue = 0;
  /// Null until the country query has answered.
  std::optional<std::string> country;
  std::string biddingType;
  std::string instanceName;

  void Fields(Archive& a) {
    a("adSource", adSource)("adFormat", adFormat)("revenue", revenue)("country", country);
    a("biddingType", biddingType)("instanceName", instanceName);
  }
};

struct TrackingEstimateRevenueRequest {
  /// An enciphered `EstimateRevenueData`.
  std::string data;

  void Fields(Archive& a) { a("data", data); }
};

using TrackingEstimateRevenueResponse = pocket_offer::Reply<Json>;
