#pragma once

/// The keys that the offer wall shares with the attribution SDK.
namespace ZivoduRedazDefine {

inline constexpr const char* DEFINE_USE_POCKET_OFFER = "USE_POCKET_OFFER";
inline constexpr const char* DEEP_LINK_VALUE = "deep_link_value";
inline constexpr const char* JWT = "jwt";
inline constexpr const char* DEVICE_FINGER_PRINT = "deviceFingerPrint";
inline constexpr const char* POCKET_JWT = "pocket_jwt";
inline constexpr const char* POCKET_PARAMS = "pocket_params";
inline constexpr const char* POCKET_OFFER = "pocket_offer";
inline constexpr const char* LINK = "link";
inline constexpr const char* MEDIA_SOURCE = "media_source";
inline constexpr const char* PID = "pid";
inline constexpr const char* AF_ADREV_AD_TYPE = "af_adrev_ad_type";
inline constexpr const char* AF_CURRENCY = "af_currency";
inline constexpr const char* AF_AD_VIEW = "af_ad_view";

}  // namespace ZivoduRedazDefine
