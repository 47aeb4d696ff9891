#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ads.h"
#include "local/ads/local_ad_server.h"
#include "support/game_test.h"

/// The booted game with an empty scene, the shipped advertising settings and every format loaded.
class AdsTest : public GameTest {
 protected:
  using Ads = kivra::ads::Ads;
  using AdsConfig = kivra::ads::AdsConfig;
  using AdsType = kivra::ads::AdsType;
  using Answers = std::vector<bool>;

  AdsTest();

  void Start() override;
  void OnInstalled() override;
  /// Starts again with the settings changed.
  void RestartWith(std::function<void(AdsConfig&)> change);

  static local::LocalAdServer& Server() { return Use<local::LocalAdServer>(); }
  /// A completion that adds to `answers`.
  Ads::Completion Answer();
  /// Whether a full-screen ad is there once a request has had time to arrive.
  bool AdAppears();
  /// Both wait for the next ad to load.
  void WatchAd();
  void SkipAd();
  void LeaveAndComeBack();
  /// How many analytics events of that name have reached the backend in this run.
  static int Recorded(const std::string& event);

  Answers answers;

 private:
  std::function<void(AdsConfig&)> changeSettings;
};
