/*
 * Supports the advertising tests with a booted game, a change of settings and steps for meeting a
 * full-screen ad. RestartWith stores the change before it restarts, and OnInstalled applies it
 * during the start. The change stays in force for later restarts until another replaces it.
 */
#include "ads/ads_test.h"

#include "core/config/third_party_config.h"
#include "local/analytics/local_backend.h"

using kivra::ThirdPartyConfig;

namespace {

constexpr double kLoadingSeconds = 0.5;

}  // namespace

AdsTest::AdsTest() {
  game.mainScene = [](Node&) {};
}

void AdsTest::Start() {
  GameTest::Start();
  Seconds(kLoadingSeconds);
}

void AdsTest::OnInstalled() {
  if (!changeSettings) return;
  auto settings = ThirdPartyConfig::Section<AdsConfig>(&ThirdPartyConfig::adsConfig);
  changeSettings(settings);
  // The section read above is a separate value, so the change counts once it is written back.
  ThirdPartyConfig::Require().adsConfig = Archive::Write(settings);
}

void AdsTest::RestartWith(std::function<void(AdsConfig&)> change) {
  changeSettings = std::move(change);
  Restart();
}

AdsTest::Ads::Completion AdsTest::Answer() {
  return {*app, [this](bool completed) { answers.push_back(completed); }};
}

bool AdsTest::AdAppears() {
  Frames(5);
  return static_cast<bool>(Scene::Find("FullScreenAd"));
}

void AdsTest::WatchAd() {
  // A failed assertion leaves just this helper, and the calling test goes on.
  ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(driver.FindButton("AdClose")); }, 4));
  driver.TapButton("AdClose");
  Seconds(kLoadingSeconds);
}

void AdsTest::SkipAd() {
  ASSERT_TRUE(AdAppears());
  driver.TapButton("AdSkip");
  Seconds(kLoadingSeconds);
}

void AdsTest::LeaveAndComeBack() {
  app->SetPaused(true);
  app->SetPaused(false);
}

int AdsTest::Recorded(const std::string& event) { return Use<local::LocalAnalytics>().events.Count(event); }
