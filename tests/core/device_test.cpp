#include "core/config/global_config.h"
#include "core/device/android_util.h"
#include "core/device/game_rating.h"
#include "core/device/game_updator.h"
#include "core/device/haptic_source.h"
#include "engine/text/strings.h"
#include "local/device/local_device.h"
#include "support/engine_test.h"

namespace {

using namespace kivra;
using Kind = sdk::VibrationEffect::Kind;

class Device : public EngineTest {
 protected:
  // The identifier has to be set before the application starts. It comes back in the address of
  // the store page.
  void Start() override {
    options.identifier = "test.game";
    EngineTest::Start();
    local::ProvideDevice();
  }

  static local::LocalAppStore& Store() { return Use<local::LocalAppStore>(); }
  static local::LocalVibrator& Vibrator() { return Use<local::LocalVibrator>(); }

  /// The store's methods that one update check calls.
  std::string CheckForUpdate() {
    // The second gives the store time to answer. The recorded calls are taken out afterwards, so
    // that the next check starts with an empty list.
    GameUpdator::Ins()->CheckForUpdate();
    Seconds(1);
    return Strings::Join(std::exchange(Store().calls, {}), " ");
  }
};

TEST_F(Device, PluginCallsCarryTheirArgumentsAndErrors) {
  // Returns its arguments as JSON, which shows whether a nested list, a number and a boolean
  // arrive with their types and in their order.
  Use<local::LocalAndroid>().Define("Echo", "Dump", [](const Json::Array& args) { return Json(args).Dump(); });
  const std::vector<std::string> texts{"x", "y"};
  EXPECT_EQ(AndroidUtil::CallJavaStaticMethod<std::string>("Echo", "Dump", {"a", texts, 5, true}),
            R"(["a",["x","y"],5,true])");
  EXPECT_THROW(AndroidUtil::CallJavaStaticMethod("Echo", "Other"), std::runtime_error);
}

TEST_F(Device, TheStorePageOpensOnlyAfterASuccessfulReview) {
  // The failing review comes first. Had it opened the page too, the list would hold two entries
  // instead of one.
  for (const bool fails : {true, false}) {
    Store().reviewLaunchFails = fails;
    GameRating::Show();
    Frames(5);
  }
  EXPECT_EQ(Store().openedPages, std::vector<std::string>{"market://details?id=test.game"});
}

TEST_F(Device, AnUpdateIsTakenWhenStaleAndInstalledOnlyWhenDownloaded) {
  int completions = 0;
  GameUpdator::OnUpdateCompleted->Connect(*app, [&](const auto&) { ++completions; });
  Store().updateInfo = {.updateAvailable = true};
  // An update is available, but autoUpdate is off, so the store is not even asked. Once it is on,
  // the store is asked, yet without any staleness the download does not begin.
  EXPECT_EQ(CheckForUpdate(), "");
  GlobalConfig::Ins()->autoUpdate = true;
  EXPECT_EQ(CheckForUpdate(), "GetAppUpdateInfo");

  Store().updateInfo->stalenessDays = 1;
  // Nobody listens for the question whether to install, so the finished download is installed at
  // once.
  EXPECT_EQ(CheckForUpdate(), "GetAppUpdateInfo StartFlexibleUpdate CompleteUpdate");
  Store().downloadOutcome = sdk::AppUpdateStatus::Canceled;
  // A cancelled download is not installed and does not count as completed, which keeps the count
  // at 1.
  EXPECT_EQ(CheckForUpdate(), "GetAppUpdateInfo StartFlexibleUpdate");
  EXPECT_EQ(completions, 1);

  Store().downloadOutcome = sdk::AppUpdateStatus::Downloaded;
  // With a listener connected, the decision is left to it: the download finishes, and the
  // installation waits for InstallUpdate.
  GameUpdator::OnAskForInstallUpdate->Connect(*app, [](const auto&) {});
  EXPECT_EQ(CheckForUpdate(), "GetAppUpdateInfo StartFlexibleUpdate");
  GameUpdator::InstallUpdate();
  // The second call finds nothing left to install, so CompleteUpdate is recorded once.
  GameUpdator::InstallUpdate();
  EXPECT_EQ(Store().calls, std::vector<std::string>{"CompleteUpdate"});
}

TEST_F(Device, HapticsSuitTheApiLevel) {
  Vibration::DoHaptic(HapticType::Failure);
  // None plays nothing, which is why the failure pattern stands alone in the list.
  Vibration::DoHaptic(HapticType::None);
  // The two lists belong together entry by entry: a strength of 0 is a pause and the others are
  // pulses, so 40 ms at 120 come first and 80 ms at 255 are the strongest.
  const sdk::VibrationEffect failure{Kind::Waveform, {0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}};
  EXPECT_EQ(Vibrator().played, std::vector{failure});

  Restart();
  // The API level is read out of this text. Level 25 is below 26, where Android introduced
  // vibration effects, so patterns and durations without strengths are used instead.
  Vibrator().operatingSystem = "Android OS 7.1 / API-25 (old)";
  Vibration::DoHaptic(HapticType::Success);
  Vibration::DoHaptic(HapticType::Selection);
  EXPECT_EQ(Vibrator().played,
            (std::vector<sdk::VibrationEffect>{{Kind::LegacyPattern, {0, 20, 20, 80}}, {Kind::LegacyDuration, {20}}}));
}

TEST_F(Device, AHapticSourceObeysTheSwitchAndItsInterval) {
  HapticSource& source = Scene::Root().AddChild("Haptic").Add<HapticSource>();
  bool on = false;
  *HapticSource::isHapticOn = [&] { return on; };
  // The switch is asked on each call, so this one stays silent and later ones play without a new
  // source.
  source.Play();
  on = true;
  for (int i = 0; i < 3; ++i) {
    source.Play();
    Seconds(0.55);
  }
  // The calls come 0.55 s apart, and one of the three falls within the interval of the one before
  // it and is dropped.
  EXPECT_EQ(Vibrator().played.size(), 2u);
}

}  // namespace
