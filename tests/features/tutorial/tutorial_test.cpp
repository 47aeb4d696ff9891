/*
 * Plays the sample tutorials in a small scene with two buttons and checks steps, saved progress,
 * events and errors. The fixture hands BuildScene to the game, so a restart builds the scene anew
 * and replaces the manager, canvas and chest it holds. Tests edit the loaded tutorial content in
 * place, start a tutorial through the manager, then act through taps, game actions or elapsed
 * time. Results are read back from UserTutorial, the local analytics and the quest that depends on
 * the first tutorial.
 */
#include "app/cheat_controls.h"
#include "core/core_events.h"
#include "definitions/game/action_definition.h"
#include "engine/storage/resources.h"
#include "features/quests/user_quest.h"
#include "features/tutorial/scene/tutorial_templates.h"
#include "features/tutorial/ui_tutorial_dialog.h"
#include "features/tutorial/ui_tutorial_hand.h"
#include "features/tutorial/user_tutorial.h"
#include "local/analytics/local_tracking.h"
#include "local/auth/local_auth.h"
#include "support/game_test.h"
#include "ui/scene/dropdown_template.h"

namespace {

using namespace kivra;

// Of the sample content.
constexpr int kFirstSteps = 2501, kSwipeTip = 2502;
constexpr int kWelcomeStep = 2511, kChestStep = 2513, kYourTurnStep = 2514, kSwipeStep = 2521;
constexpr int kWinAction = 51;

constexpr int kQuest = 4901;
// The numbers in this text are not tied to the constants: 4901 must stay equal to kQuest and the
// content 2501 to kFirstSteps, or the quest no longer follows the tutorial.
constexpr const char* kQuests = R"({
  "groups": [{"id": 490, "name": "Learning"}],
  "datas": [{"id": 4901, "name": "Pupil", "groupId": 490,
             "require": {"action": {"id": 552188841, "actionParams": [{"type": "Tutorial", "content": 2501}]}}}]
})";

class Tutorials : public GameTest {
 protected:
  Tutorials() {
    options.assetOverlays.push_back(Resources::ProgramFolder() / "sample");
    game.mainScene = [this](Node& root) { BuildScene(root); };
  }

  // Runs again after a restart, so a reference that a test took from the old scene must not be
  // used afterwards; the members are set afresh.
  void BuildScene(Node& root) {
    manager = kit::AddTutorialManager(root);
    canvas = Canvas::Create(root, "Home", {SortingLayer::Views});
    chest = kit::AddButton(*canvas, "Chest", {"CHEST"}, {{0, 400}, {400, 200}}).node;
    kit::MakeStepFocus(*chest, {kChestStep});
    kit::AddButton(*canvas, "Other", {"OTHER"}, {{0, 100}, {400, 200}});
    if (triggered) kit::MakeTutorialTrigger(*canvas, kFirstSteps);
  }

  // Hands out the asset's own object, so a change to it alters what the manager plays next. The id
  // must exist, as the result is dereferenced at once.
  static TutorialDetail& Detail(int id) { return *TutorialAsset::Require().FindTutorial(id); }
  static TutorialStep& Step(int id) { return *TutorialAsset::Require().FindStep(id); }
  static bool Played(int id) { return UserTutorial::Ins()->IsTutorialPlayed(id); }
  static auto& Events() { return Use<local::LocalAnalytics>().events; }
  bool IsAt(int step) const { return manager->IsPlayingStep({kFirstSteps, step}); }

  // The saved step is written first because StartTutorial picks up from it.
  void StartAt(int step) {
    UserTutorial::Ins()->SetCurrentStep(kFirstSteps, step);
    manager->StartTutorial(kFirstSteps);
  }
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  void TapWhenReady(std::string_view button) {
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(driver.FindButton(button)); }, 5)) << button;
    driver.TapButton(button);
  }
  // Waits for the prompt because a tap on unfinished text completes the text and does not move on.
  void ReadInstruction() {
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(driver.FindText("Tap to continue")); }, 5));
    driver.TapButton("GuideInstruction");
  }

  // BuildScene reads this when it runs, not when the lambda is stored, so a derived constructor
  // can still set it after the base constructor.
  bool triggered = false;
  Ref<TutorialManager> manager;
  Ref<Node> canvas;
  Ref<Node> chest;
};

class TriggeredTutorial : public Tutorials {
 protected:
  TriggeredTutorial() {
    triggered = true;
    WriteAsset("GameAssets/QuestAsset.json", kQuests);
  }
};

TEST_F(TriggeredTutorial, RunsItsStepsResumesAfterARestartAndAdvancesAQuest) {
  TapWhenReady("GotIt");
  ReadInstruction();
  ASSERT_TRUE(IsAt(kChestStep));

  // Leaves in the middle of the tutorial: the chest step must come back from the saved progress,
  // not the first step.
  Restart();
  ASSERT_TRUE(IsAt(kChestStep));
  TapWhenReady("Chest");
  // The button still exists, but the driver can't reach it while the tutorial keeps the focus on
  // the chest.
  EXPECT_FALSE(driver.FindButton("Other"));
  driver.TapButton("Chest");
  // With the sample's rewind the step is repeated, so it takes three taps on the chest here; with
  // a rewind of 0 one is enough.
  EXPECT_TRUE(manager->StepRewinding());
  driver.TapButton("Chest");
  EXPECT_EQ(Events().Last("tutorial_step")["step"], Json("1"));

  ReadInstruction();
  // Action 52 leaves the step as it is; 51 completes it, even with the extra 7.
  CoreEvents::DoAction({kWinAction + 1}, 1);
  EXPECT_TRUE(IsAt(kYourTurnStep));
  CoreEvents::DoAction({kWinAction, 7}, 1);
  // The quest waits for the tutorial to count as played, not for the win action itself.
  EXPECT_FALSE(UserQuest::Ins()->Find(kQuest)->CanClaim());
  ASSERT_TRUE(RunUntil([] { return Played(kFirstSteps); }, 5));
  EXPECT_TRUE(UserQuest::Ins()->Find(kQuest)->CanClaim());
  EXPECT_EQ(Events().Count("tutorial_complete"), 1);

  // The trigger is built again, but does not start a tutorial that was played.
  Restart();
  EXPECT_FALSE(manager->IsTutorialPlaying());
}

TEST_F(Tutorials, ATriggerWaitsForTheTutorialThatItDependsOn) {
  UITutorialTrigger& trigger = kit::MakeTutorialTrigger(*canvas, kSwipeTip);
  Frames(3);
  EXPECT_FALSE(manager->IsTutorialPlaying());

  // A dropped tutorial satisfies the dependency without having been run; the trigger is then told
  // to look again.
  manager->DropTutorial(kFirstSteps);
  trigger.TriggerUpdate();
  Frames(3);
  EXPECT_TRUE(manager->IsPlaying(kSwipeTip));
}

TEST_F(Tutorials, RefusedRequestsLeaveTheRunningOneAlone) {
  manager->StartTutorial(9);
  EXPECT_TRUE(TakeError("Tutorial 9 is unknown"));
  // This step does not belong to First Steps, so the tutorial begins at its welcome step, as
  // checked below.
  StartAt(kSwipeStep);
  manager->StartTutorial(kFirstSteps);
  manager->StartTutorial(kSwipeTip);
  EXPECT_TRUE(TakeError("Tutorial First Steps is running. Can not start tutorial Swipe Tip"));
  manager->DropTutorial(kFirstSteps);
  EXPECT_TRUE(TakeError("Can not drop Tutorial"));
  manager->DropTutorial(kSwipeTip);
  EXPECT_TRUE(IsAt(kWelcomeStep));
  EXPECT_EQ(Events().Count("tutorial_begin"), 1);
}

TEST_F(Tutorials, ASkipCountsAsPlayedUnlessItResets) {
  int completions = 0;
  CoreEvents::OnGameActionEvent->Connect(canvas, [&](const ActionData& action) {
    completions += action == ActionDefinition::CompleteTutorial(kFirstSteps);
  });
  // The resetting round has to come first: it leaves the tutorial unplayed and the count at 0, and
  // the second round brings it to 1. The rounds also cover the default and a custom dialog.
  for (const bool resets : {true, false}) {
    Detail(kFirstSteps).resetOnSkip = resets;
    Step(kWelcomeStep).customDialog = resets ? Template() : Template::Named("GuideDialog");
    manager->StartTutorial(kFirstSteps);
    Seconds(1);
    driver.TapButton("Skip");
    Seconds(1);
    EXPECT_EQ(Played(kFirstSteps), !resets);
    EXPECT_EQ(completions, resets ? 0 : 1);
    EXPECT_TRUE(driver.FindButton("Other"));
  }
}

TEST_F(Tutorials, TheTimersOfAClosedStepDoNotCloseTheNext) {
  // The taps close this step before its 1 second is up. Were its timer still alive, the 2 seconds
  // below would let it close WELL DONE too and the tutorial would count as played.
  Step(kYourTurnStep).autoCloseStep = Step(kYourTurnStep).autoNextStep = true;
  Step(kYourTurnStep).closeAfterSeconds = 1;
  StartAt(kYourTurnStep);
  Frames(3);
  driver.TapButton("GuideInstruction");
  EXPECT_TRUE(IsAt(kYourTurnStep)) << "the first tap only completes the text";
  driver.TapButton("GuideInstruction");
  Seconds(2);
  EXPECT_TRUE(driver.FindText("WELL DONE"));
  EXPECT_FALSE(Played(kFirstSteps));
}

TEST_F(Tutorials, AnEndCallsOffDelaysAndDialogs) {
  // With nothing running, an end only puts the widgets away.
  manager->hand->Show(Vec2(100, 100));
  manager->EndTutorial(false);
  Frames();
  EXPECT_FALSE(manager->hand->node->IsActiveSelf());
  EXPECT_EQ(Events().Count("tutorial_complete"), 0);

  manager->StartTutorial(kFirstSteps);
  // Ended in the frame of its start: a delayed step that still opened would cover the other
  // button.
  manager->EndTutorial(false);
  Seconds(1);
  EXPECT_TRUE(driver.FindButton("Other"));

  Step(kWelcomeStep).customDialog = Template::Named("GuideDialog");
  manager->StartTutorial(kFirstSteps);
  Seconds(1);
  manager->EndTutorial(false);
  manager->StartTutorial(kSwipeTip);
  Frames(3);
  // Hides a dialog of the ended tutorial late; that must not end the one running now.
  Scene::Find("GotIt")->GetInParents<UITutorialDialog>()->Hide();
  Seconds(1);
  EXPECT_TRUE(manager->IsPlaying(kSwipeTip));
}

TEST_F(Tutorials, AFreeTutorialEndsOnAnyOtherButtonAndThenStopsListening) {
  Detail(kFirstSteps).nonForce = true;
  StartAt(kChestStep);
  // One tap stays on the step because of its rewind, and a tap on the focused button does not
  // count as leaving.
  TapWhenReady("Chest");
  EXPECT_TRUE(IsAt(kChestStep));
  driver.TapButton("Other");
  EXPECT_TRUE(Played(kFirstSteps));

  StartAt(kChestStep);
  manager->EndTutorial(false);
  Detail(kFirstSteps).nonForce = false;
  StartAt(kChestStep);
  // Clicked directly, since the driver can't reach a button outside the focus. A listener left
  // over from the free run would end the tutorial here.
  Scene::Find("Other")->Get<Button>()->Click();
  EXPECT_TRUE(manager->IsTutorialPlaying());
}

TEST_F(Tutorials, ALateTargetIsFocusedAfterItsDelay) {
  Step(kChestStep).latelyFocus = Step(kChestStep).skipZoomIn = true;
  Step(kChestStep).latelyDelay = 1;
  Step(kChestStep).rewind = 0;
  chest->SetActive(false);
  StartAt(kChestStep);
  Seconds(3);
  chest->SetActive(true);
  // The delay of 1 second counts from the moment the target appears, not from the start of the
  // step: nothing at 0.9, in focus at 1.1.
  Seconds(0.9);
  EXPECT_FALSE(driver.FindButton("Chest"));
  Seconds(0.2);
  driver.TapButton("Chest");
  EXPECT_TRUE(IsAt(kYourTurnStep));
}

TEST_F(Tutorials, CheatsFinishOneAndResetTheChosenOne) {
  Node& cheats = canvas->Build("Cheats", [](Node& root) {
    auto& replay = root.Add<CheatTutorial>();
    replay.dropdown = kit::AddDropdown(root, "Tutorials", {{0, -200}, {600, 120}});
    replay.replayButton = kit::AddButton(root, "Replay", {"REPLAY"}, {{0, -700}, {300, 120}});
  });
  Button& finish = kit::AddButton(*canvas, "Finish", {"FINISH"}, {{0, 700}, {300, 120}});
  finish.node->Add<CheatSkipButton>();
  // Both cheats hide themselves when added, so the test has to switch them on.
  EXPECT_FALSE(cheats.IsActiveSelf() || finish.node->IsActiveSelf());
  cheats.SetActive(true);
  finish.node->SetActive(true);
  Frames();

  // Makes the second tutorial count as played, or the last check would hold without the replay
  // button doing anything.
  manager->DropTutorial(kSwipeTip);
  manager->StartTutorial(kFirstSteps);
  finish.Click();
  for (const char* button : {"Choice", "Swipe Tip", "Replay"}) TapWhenReady(button);
  EXPECT_TRUE(Played(kFirstSteps));
  EXPECT_FALSE(Played(kSwipeTip));
}

class TutorialsOnline : public TriggeredTutorial {
 protected:
  TutorialsOnline() {
    game.profile = "Online";
    // Worked out from the first data folder and kept, so the later move to another folder leaves
    // the cloud where it was.
    game.cloudFolder = options.dataFolder / "shared-cloud";
  }
  void OnInstalled() override { Use<local::LocalAuth>().SignInAs("ann"); }
};

TEST_F(TutorialsOnline, AFreshInstallKnowsWhatWasPlayed) {
  driver.TapButton("Skip");
  manager->DropTutorial(kSwipeTip);
  UserTutorial::Ins()->ResetTutorial(kSwipeTip);
  Seconds(2);

  // An empty data folder stands for a second device: what it knows about progress must come from
  // the shared cloud.
  options.dataFolder /= "tablet";
  KillAndRestart();
  EXPECT_TRUE(Played(kFirstSteps));
  EXPECT_FALSE(Played(kSwipeTip));
  EXPECT_FALSE(manager->IsTutorialPlaying());
  EXPECT_EQ(UserQuest::Ins()->Find(kQuest)->progress.value, 1);
}

}  // namespace
