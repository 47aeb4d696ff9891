/*
 * Connects the game with the JavaScript side of the page. `Initialize` creates the receiving scene
 * object and then starts the script; `OnNodeMessage` takes every message, runs the operation of a
 * plain notice, or passes a graph answer on. Graph requests wait in `graphCallbacks` under their
 * query text until `OnGraphAnswer` finds them.
 */
#include "ads/networks/fb_instant_plugin.h"

#include "core/serialize_helper.h"
#include "engine/text/strings.h"

namespace kivra {
namespace {

// Also the key under which the callback waits, so the answer must bring back exactly this text.
constexpr const char* kProfileQuery = "/me?fields=id,name,picture.width(128).height(128)";

/// A message without a text. It is logged, and may stand for an operation.
struct Notice {
  std::string_view message;
  // Null for a message that is only logged, such as `OnBannerShowed`.
  void (*operation)() = nullptr;
};

constexpr Notice kNotices[] = {
    {"Initialized"},
    {"OnBannerShowed"},
    {"OnInterstitialAdLoaded", FBInstantPlugin::OnInterstitialAdReady},
    {"OnInterstitialAdLoadFailed", FBInstantPlugin::OnInterstitialAdLoadFailed},
    {"OnInterstitialAdShowSucceeded", FBInstantPlugin::OnInterstitialAdShowSucceeded},
    {"OnInterstitialAdShowFailed", FBInstantPlugin::OnInterstitialAdShowFailed},
    {"OnRewardedAdLoaded", FBInstantPlugin::OnRewardedAdReady},
    {"OnRewardedAdLoadFailed", FBInstantPlugin::OnRewardedAdLoadFailed},
    {"OnRewardedAdShowSucceeded", FBInstantPlugin::OnRewardedAdShowSucceeded},
    {"OnRewardedAdShowFailed", FBInstantPlugin::OnRewardedAdShowFailed},
    {"OnRewardInterLoaded", FBInstantPlugin::OnRewardInterReady},
    {"OnRewardInterLoadFailed", FBInstantPlugin::OnRewardInterLoadFailed},
    {"OnRewardInterShowSucceeded", FBInstantPlugin::OnRewardInterShowSucceeded},
    {"OnRewardInterShowFailed", FBInstantPlugin::OnRewardInterShowFailed},
};

}  // namespace

void fbig::FBInstantObject::OnNodeMessage(const std::string& method, const std::string& argument) {
  if (const auto notice = std::ranges::find(kNotices, method, &Notice::message); notice != std::end(kNotices)) {
    Log::Info("FBInstantObject - {}", method);
    if (notice->operation) notice->operation();
    return;
  }
  // A graph message carries the query and its text with a bar between them: `/me|ok` gives `/me`
  // and `ok`. Anything with fewer than two fields is dropped.
  const std::vector<std::string> fields = Strings::Split(argument, '|');
  if (fields.size() < 2) return;
  if (method == "OnGraphCallbackDone") FBInstantPlugin::OnGraphAnswer(fields[0], fields[1], std::nullopt);
  if (method == "OnGraphCallbackError") FBInstantPlugin::OnGraphAnswer(fields[0], std::nullopt, fields[1]);
}

void FBInstantPlugin::Initialize() {
  // Makes a second call harmless: there is one receiver, and the script starts once.
  if (*receiver) return;
  *receiver = Scene::Persistent().AddChild("FBInstantObject").Add<fbig::FBInstantObject>();
  InitializeJS();
}

Task<std::optional<FBIGProfileData>> FBInstantPlugin::GetMyProfile() {
  const TaskSource<std::optional<FBIGProfileData>> profile;
  (*graphCallbacks)[kProfileQuery] = [profile](OptionalText result, OptionalText error) {
    if (error) {
      Log::Error("{}", *error);
      // An error still resolves the task, with no profile, so that the caller does not wait
      // forever.
      return profile.Resolve(std::nullopt);
    }
    Log::Info("{}", *result);
    profile.Resolve(SerializeHelper::Deserialize<FBIGProfileData>(*result));
  };
  // Sent after the callback is stored, so that even an immediate answer finds it.
  GraphJS(kProfileQuery);
  return profile.GetTask();
}

void FBInstantPlugin::OnGraphAnswer(Text query, OptionalText result, OptionalText error) {
  // The entry is removed before its callback runs, so each callback is used once and may itself
  // ask the same query again. An answer that nobody waits for is ignored.
  if (const auto waiting = graphCallbacks->extract(query)) waiting.mapped()(result, error);
}

}  // namespace kivra
