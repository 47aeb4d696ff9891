/*
 * Runs the boot loader against a local device and server and writes down what happens as one line
 * of text. Progress messages, step names and the final event go into the shared story in the order
 * of their arrival, and StoryOf lets time pass, then returns the story and empties it. Steps are
 * added as children of the loader after SetUp and before the first frame runs. The later tests use
 * the same application for the connection watcher, the status text and the render scale.
 */
#include "core/boot/boot_loader.h"

#include "core/boot/boot_messages.h"
#include "core/boot/boot_nodes.h"
#include "core/config/global_config.h"
#include "core/core_events.h"
#include "core/internet_connection_watcher.h"
#include "core/tick_interval.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "local/device/local_device.h"
#include "local/server/local_server.h"
#include "support/engine_test.h"

namespace {

using namespace kivra;
using Condition = local::LocalServer::Condition;

// Completes as soon as it starts, so any delay between two entries of the story comes from the
// loader.
struct InstantStep final : BootStep {
  void OnStep() override { Complete(); }
};

class Booting : public EngineTest {
 protected:
  // The application has to run before the device is provided, and both have to be there before the
  // loader. The loader does not begin until frames run, which leaves a test time to add steps or
  // to switch bootOnStart off.
  void SetUp() override {
    Start();
    local::ProvideDevice();
    loader = Scene::Persistent().AddChild("Loader").Add<BootLoader>();
    loader->bootOnStart = true;
    Messages::Named<ProgressMessage>("progressUpdate").Connect(*app, [this](const ProgressMessage& message) {
      story += Format("{0:.0f}% ", message.progress * 100);
    });
    GameEvents::Named("GoToMain").Connect(*app, [this](const std::string&) { story += "end "; });
  }

  // The loader runs its child nodes in the order in which they were added, so the order of the
  // calls is the order of the steps.
  BootStep& AddStep(const std::string& name) {
    BootStep& step = loader->node->AddChild(name).Add<InstantStep>();
    step.onStepEvent.Connect(*app, [this, name] { story += name + " "; });
    return step;
  }

  std::string StoryOf(double seconds) {
    Seconds(seconds);
    return std::exchange(story, {});
  }

  Ref<BootLoader> loader;
  std::string story;
};

TEST_F(Booting, OneStepStartsAFrameAndALaterRunDropsThoseCalledOnce) {
  AddStep("a").calledOnce = true;
  AddStep("b");
  ASSERT_TRUE(RunUntil([&] { return !story.empty(); }));
  // Waiting stops at the first frame that wrote something, which shows that a frame starts one
  // step and no more. The progress counts the step that is starting: 1 of 2 is 50%.
  EXPECT_EQ(story, "50% a ");
  // The earlier entries are still there because nothing has emptied the story yet.
  EXPECT_EQ(StoryOf(0.2), "50% a 100% b end ");

  // Switching the loader off and on starts a new run. Step a was for one call, so b is now 1 of 1
  // and stands at 100%.
  loader->SetEnabled(false);
  loader->SetEnabled(true);
  EXPECT_EQ(StoryOf(0.2), "100% b end ");
}

TEST_F(Booting, AForcedStepRunsNextAndTheRunGoesOnFromIt) {
  AddStep("a");
  AddStep("b");
  loader->ForceNextStep = AddStep("c");
  AddStep("d");
  // c runs in place of b, and the run goes on with d, so b is left out. Progress counts the steps
  // started out of four, hence c is at 50% although it is the third child, and the run ends at
  // 75%.
  EXPECT_EQ(StoryOf(0.2), "25% a 50% c 75% d end ");
}

TEST_F(Booting, AStepThatNeedsTheInternetWaitsForIt) {
  Service<local::LocalServer>().SetCondition("/ping", Condition::Down);
  AddStep("a").checkInternet = true;
  AddStep("b");
  // The progress is announced before the connection is awaited, so 50% appears without the step
  // itself.
  EXPECT_EQ(StoryOf(1), "50% ");
  EXPECT_EQ(StoryOf(12).find('a'), std::string::npos);

  Service<local::LocalServer>().SetCondition("/ping", Condition::Up);
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "50% a 100% b end ", StoryOf(6));
}

TEST_F(Booting, TheWatcherReportsEachChangeOnceAndWaitsAtTimeScaleZero) {
  // Keeps the loader from writing into the story of the watcher.
  loader->bootOnStart = false;
  // An answer of 429 is still an answer, so the watcher has to take the connection as present and
  // report nothing.
  Service<local::LocalServer>().Route("GET", "/ping", [](auto&) { return local::Response::FromText("busy", 429); });
  InternetConnectionWatcher::OnNoConnection->Connect(*app, [&] { story += "lost "; });
  InternetConnectionWatcher::OnHaveConnection->Connect(*app, [&] { story += "back "; });
  InternetConnectionWatcher::Ins();
  EXPECT_EQ(StoryOf(6.5), "");

  Network::SetReachable(false);
  // With the time scale at zero the loss goes unreported, however long it lasts. It is reported
  // once after time runs again, and not repeated in the 11 s that follow.
  Time::SetScale(0);
  EXPECT_EQ(StoryOf(6), "");
  Time::SetScale(1);
  EXPECT_EQ(StoryOf(11), "lost ");
  Network::SetReachable(true);
  EXPECT_EQ(StoryOf(6), "back ");
}

TEST_F(Booting, TheStatusCyclesThroughItsDots) {
  Node& node = Scene::Root().AddChild("Status");
  const Text& label = node.Add<Text>();
  node.Add<TickInterval>();
  node.Add<BootStatusNode>().statusEvent = "bootStatus";
  AddStep("a").status = "TXT_BOOT_SIGN_IN";

  std::string shown;
  // Moves the readings half a second away from the ticks, so that each falls clearly between two
  // changes.
  Seconds(0.5);
  for (int tick = 0; tick < 5; ++tick) {
    Seconds(1);
    // Cuts the fixed part of "Signing in" and keeps the last letter with its dots: n, n., n..,
    // n... and n again make up the expected text.
    shown += label.GetText().substr(std::string_view("Signing i").size());
  }
  EXPECT_EQ(shown, "nn.n..n...n");
}

TEST_F(Booting, ADenseScreenIsDrawnAtTheTargetDensity) {
  GlobalConfig::Ins()->resolutionScaling = true;
  GlobalConfig::Ins()->targetDPI = RoundToInt(Screen::Dpi() * 0.75);
  // The loader from SetUp was there before the settings changed, so a second one has to apply
  // them. A target of three quarters of the density gives a scale of 0.75.
  Scene::Root().AddChild("Second").Add<BootLoader>();
  EXPECT_FLOAT_EQ(CoreEvents::ScaleFactor(), 0.75f);
  EXPECT_FLOAT_EQ(Screen::RenderScale(), 0.75f);
}

}  // namespace
