#include "core/xxtea.h"
#include "tracking/attribution/token_masking.h"
#include "tracking/offerwall/zivodu_redaz.h"
#include "tracking/offerwall/zivodu_redaz_utility.h"

namespace pocket_offer {
namespace {

constexpr double kPostTimeOutSeconds = 60;
constexpr double kGetTimeOutSeconds = 30;
constexpr const char* kAuthorizationHeader = "Authorization";
constexpr const char* kFingerprintHeader = "x-device-fingerprint";
/// Queries name the kind of client where reports name the device.
constexpr const char* kClientLabel = "game-client";

std::string Bearer(const std::string& token) { return "Bearer " + token; }

/// The body with its enciphered payload withheld. That payload is always "data", and its key is the game id, which
/// travels beside it: whoever reads the one can decipher the other, and a link in it may carry a token.
Json WithoutPayload(Json body) {
  if (!body.IsMap()) return body;
  if (Json* payload = body.AsMap().Find("data"); payload && payload->IsString()) {
    *payload = fmt::format("({} enciphered characters)", payload->AsString().size());
  }
  return body;
}

}  // namespace

Task<std::string> ZivoduRedaz::Post(std::string endpoint, Json body) {
  LogInfo("MakePostRequest called with endpoint: {}", endpoint);
  const std::string url = ZivoduRedazUrl() + "/" + endpoint;
  LogInfo("Created URL: {}", url);

  LogInfo("Creating web request...");
  HttpRequest request = HttpRequest::PostJson(url, body.Dump());
  request.timeoutSeconds = kPostTimeOutSeconds;
  LogInfo("Web request created");
  LogInfo("Request handlers set");
  if (!jwt.empty()) {
    LogInfo("Setting Authorization header with JWT: {}", kivra::ShortenToken(jwt));
    request.headers[kAuthorizationHeader] = Bearer(jwt);
  }
  if (!deviceFingerPrint.empty()) {
    LogInfo("Setting device fingerprint header: {}", deviceFingerPrint);
    request.headers[kFingerprintHeader] = deviceFingerPrint;
  }
  LogInfo("POST Request: {}", url);
  LogInfo("Request Body: {}", WithoutPayload(std::move(body)).Dump());
  LogInfo("About to send web request...");

  const HttpResponse response = co_await Http::Send(std::move(request));
  LogInfo("Web request sent. Result: {}", EnumName(response.result));
  if (!response.Succeeded()) {
    const std::string bodyText = response.body.empty() ? "No response body" : response.body;
    LogError("HTTP Error: {}", response.error);
    LogError("Response Code: {}", response.status);
    LogError("Response Body: {}", bodyText);
    throw kivra::RestError(fmt::format("HTTP Error: {} - {} - {}", response.error, response.status, bodyText));
  }
  LogInfo("Response: {}", response.body);
  co_return response.body;
}

Task<std::string> ZivoduRedaz::Get(std::string endpoint, Json::Map queryParams) {
  std::string url = ZivoduRedazUrl() + "/" + endpoint;
  if (!queryParams.empty()) url += "?" + ZivoduRedazUtility::ToQueryString(queryParams);

  HttpRequest request = HttpRequest::Get(url);
  request.timeoutSeconds = kGetTimeOutSeconds;
  request.headers = {{kAuthorizationHeader, Bearer(jwt)},
                     {"Content-Type", "application/json"},
                     {kFingerprintHeader, kClientLabel},
                     {"InsecureHttpOption", "Always"}};
  LogInfo("GET Request: {}", url);

  const HttpResponse response = co_await Http::Send(std::move(request));
  if (!response.Succeeded())
    throw kivra::RestError(fmt::format("HTTP Error: {} - {}", response.error, response.status));
  LogInfo("Response: {}", response.body);
  co_return response.body;
}

std::string ZivoduRedaz::XXTEAEncrypt(Text data, Text key) const {
  try {
    return kivra::Xxtea::EncryptToBase64(data, key);
  } catch (const std::exception& error) {
    LogError("XXTEA encryption failed: {}", error.what());
    throw;
  }
}

std::string ZivoduRedaz::XXTEADecrypt(Text encryptedData, Text /*key*/) const {
  if (const std::optional<std::string> text = kivra::Xxtea::DecryptFromBase64(encryptedData, gameId)) return *text;
  const DataError error("The text is damaged or was enciphered under another key");
  LogError("XXTEA decryption failed: {}", error.what());
  throw error;
}

}  // namespace pocket_offer
