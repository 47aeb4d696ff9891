/*
 * Passes ad requests, profile queries and their answers between the game and a web host, through
 * static functions alone. A public request such as LoadInterstitial forwards to its JS
 * counterpart, whose body is empty here, so the argument is dropped and control returns at once.
 * The other direction enters through the On... functions: each ad outcome raises its own event,
 * and OnGraphAnswer takes a query's text with a result or an error. The events, the receiver and
 * the callbacks by query are static and shared by all callers, so nobody owns an instance of the
 * plug-in.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/prelude.h"

namespace kivra {

// The strings in Fields are the names under which the archive knows the values. A member can be
// renamed freely, but a changed string no longer matches the host's answer. An object that was
// never filled describes a 0 by 0 picture with an empty url.
struct FBIGPictureData {
  int height = 0;
  int width = 0;
  bool is_silhouette = false;
  std::string url;

  void Fields(Archive& a) { a("height", height)("width", width)("is_silhouette", is_silhouette)("url", url); }
};

// This extra level mirrors the nesting of the answer, where the address of the image is found at
// picture.data.url. Folding the two types into one would change the layout that the archive
// expects.
struct FBIGPicture {
  FBIGPictureData data;

  void Fields(Archive& a) { a("data", data); }
};

/// The player's profile at the instant-games host.
struct FBIGProfileData {
  std::string id;
  std::string name;
  FBIGPicture picture;

  void Fields(Archive& a) { a("id", id)("name", name)("picture", picture); }
};

namespace fbig {

/// Receives the host's messages.
class FBInstantObject final : public Component {
 public:
  void OnNodeMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace fbig

/// The bridge to an instant-games web host. There is none on this platform, so requests go nowhere.
class FBInstantPlugin {
 public:
  using Text = const std::string&;
  using OptionalText = const std::optional<std::string>&;
  using Event = AppLocal<Signal<>>;

  // These events carry no arguments, so a listener learns the outcome but not the placement it
  // belongs to.
  inline static Event OnInterstitialAdReadyEvent, OnInterstitialAdLoadFailedEvent, OnInterstitialAdShowSucceededEvent,
      OnInterstitialAdShowFailedEvent;
  inline static Event OnRewardedAdReadyEvent, OnRewardedAdLoadFailedEvent, OnRewardedAdShowSucceededEvent,
      OnRewardedAdShowFailedEvent;
  inline static Event OnRewardInterReadyEvent, OnRewardInterLoadFailedEvent, OnRewardInterShowSucceededEvent,
      OnRewardInterShowFailedEvent;

  /// Creates the receiver, once.
  static void Initialize();
  /// Nothing when the host answers with an error. A second request takes the first one's answer.
  static Task<std::optional<FBIGProfileData>> GetMyProfile();

  static void LoadBanner(Text adPlacementId) { LoadBannerJS(adPlacementId); }
  static void HideBanner() { HideBannerJS(); }
  // The empty JS function behind this raises neither the ready nor the load-failed event, so a
  // caller must not block until one of them comes.
  static void LoadInterstitial(Text adPlacementId) { LoadInterstitialJS(adPlacementId); }
  static void ShowInterstitial() { ShowInterstitialJS(); }
  static void LoadRewardAd(Text adPlacementId) { LoadRewardedAdJS(adPlacementId); }
  static void ShowRewardAd() { ShowRewardedAdJS(); }
  static void LoadRewardInterAd(Text adPlacementId) { LoadRewardInterJS(adPlacementId); }
  static void ShowRewardInterAd() { ShowRewardInterJS(); }

  // For the receiver
  static void OnGraphAnswer(Text query, OptionalText result, OptionalText error);
  // Raises the event directly, without the main-thread queue that the Android bridges use, so the
  // caller chooses the thread.
  static void OnInterstitialAdReady() { OnInterstitialAdReadyEvent->Raise(); }
  static void OnInterstitialAdLoadFailed() { OnInterstitialAdLoadFailedEvent->Raise(); }
  static void OnInterstitialAdShowSucceeded() { OnInterstitialAdShowSucceededEvent->Raise(); }
  static void OnInterstitialAdShowFailed() { OnInterstitialAdShowFailedEvent->Raise(); }
  static void OnRewardedAdReady() { OnRewardedAdReadyEvent->Raise(); }
  static void OnRewardedAdLoadFailed() { OnRewardedAdLoadFailedEvent->Raise(); }
  static void OnRewardedAdShowSucceeded() { OnRewardedAdShowSucceededEvent->Raise(); }
  static void OnRewardedAdShowFailed() { OnRewardedAdShowFailedEvent->Raise(); }
  static void OnRewardInterReady() { OnRewardInterReadyEvent->Raise(); }
  static void OnRewardInterLoadFailed() { OnRewardInterLoadFailedEvent->Raise(); }
  static void OnRewardInterShowSucceeded() { OnRewardInterShowSucceededEvent->Raise(); }
  static void OnRewardInterShowFailed() { OnRewardInterShowFailedEvent->Raise(); }

  // The host's script functions, which exist only in a web build
  static void InitializeJS() {}
  // The query text also identifies the answer, since OnGraphAnswer receives it again. This body
  // returns without calling OnGraphAnswer.
  static void GraphJS(Text /*query*/) {}
  static void RetrieveProductsJS(Text /*products*/) {}
  static void PurchaseProductJS(Text /*product*/) {}
  static void ConsumePurchaseJS(Text /*purchaseToken*/) {}
  static void LoadBannerJS(Text /*adPlacementId*/) {}
  static void HideBannerJS() {}
  static void LoadInterstitialJS(Text /*adPlacementId*/) {}
  static void ShowInterstitialJS() {}
  static void LoadRewardedAdJS(Text /*adPlacementId*/) {}
  static void ShowRewardedAdJS() {}
  static void LoadRewardInterJS(Text /*adPlacementId*/) {}
  static void ShowRewardInterJS() {}

 private:
  using GraphCallback = std::function<void(OptionalText result, OptionalText error)>;

  inline static AppLocal<Ref<fbig::FBInstantObject>> receiver;
  /// By query.
  inline static AppLocal<std::map<std::string, GraphCallback>> graphCallbacks;
};

}  // namespace kivra
