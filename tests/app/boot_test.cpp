/*
 * Follows the game from its start to the main scene, and checks what happens when it cannot get
 * there. GameBoot turns off the wait for the boot, so that a test can watch the loading screen or
 * catch the error, and calls FinishBoot when it needs the boot to be over. StartFailure builds the
 * failure screen by itself, without a boot, and measures how a message is laid out.
 */
#include "app/start_failure.h"
#include "core/boot/boot_loader.h"
#include "core/config/global_config.h"
#include "core/device/application_helper.h"
#include "engine/render/text.h"
#include "engine/render/text_layout.h"
#include "engine/screens/messages.h"
#include "engine/storage/resources.h"
#include "engine/widgets/button.h"
#include "engine/widgets/progress_bar.h"
#include "local/device/local_android.h"
#include "local/server/local_server.h"
#include "playerdata/user_currency.h"
#include "support/game_test.h"

namespace {

using namespace kivra;

class GameBoot : public GameTest {
 protected:
  GameBoot() { waitForBoot = false; }

  /// The message with which a restart fails.
  std::string StartError() {
    try {
      Restart();
    } catch (const std::exception& error) {
      return error.what();
    }
    // Matches none of the expected parts, so a start that succeeds fails the test.
    return "no error";
  }
};

TEST_F(GameBoot, ShowsStatusAndProgressThenGoesToTheMainSceneOnce) {
  std::vector<std::string> scenesAtGoToMain;
  // The scene's name is taken as the event is raised, so the list holds both how often it came and
  // where.
  GameEvents::Named("GoToMain").Connect(*app, [&](const std::string&) { scenesAtGoToMain.push_back(Scene::Name()); });

  ASSERT_TRUE(RunUntil([&] { return !!driver.FindText("Counting your winnings"); }));
  EXPECT_TRUE(driver.FindText("QUENDEL"));
  const Ref<ProgressBar> bar = Scene::Find("LoadingScreen")->GetInChildren<ProgressBar>();
  EXPECT_TRUE(RunUntil([&] { return bar->Progress() == 1; }));

  FinishBoot();
  Seconds(1);
  EXPECT_EQ(scenesAtGoToMain, std::vector<std::string>{"Main"});
  EXPECT_EQ(Use<local::LocalAndroid>().CountCalls("OnGameFirstFrame"), 1);
}

TEST_F(GameBoot, FoldersNamedFromTheWorkingFolderKeepEverythingWhereverItMovesLater) {
  const std::filesystem::path root = options.dataFolder;
  const std::filesystem::path before = std::filesystem::current_path();
  // The two folders below are relative, and their full paths have to be fixed at the restart. If
  // they were worked out at each use, the save made from "/" would land in /phone.
  std::filesystem::current_path(root);
  options.dataFolder = "phone";
  game.cloudFolder = "sky";
  game.profile = "Online";
  waitForBoot = true;
  Restart();
  Currency& cash = *UserCurrency::Get("Cash");
  const double start = cash.Value();

  std::filesystem::current_path("/");
  cash.AddValue(70, /*forceSave=*/true);
  Seconds(1);
  // The options still hold relative names, so the next start has to begin from the same folder.
  std::filesystem::current_path(root);
  Restart();
  // The working folder belongs to the whole process, so later tests need it back.
  std::filesystem::current_path(before);

  EXPECT_EQ(UserCurrency::Get("Cash")->Value(), start + 70);
  EXPECT_TRUE(std::filesystem::exists(root / "phone" / "saves"));
  EXPECT_TRUE(std::filesystem::exists(root / "sky" / "cloud_documents.db"));
}

TEST_F(GameBoot, OnlyTheDevelopmentProfileShowsDiagnostics) {
  FinishBoot();
  EXPECT_FALSE(Scene::Find("FPS Display"));
  EXPECT_FALSE(Log::IsEnabled() || GlobalConfig::CheatEnabled() || GlobalConfig::AuthenticateUser());

  game.profile = "Development";
  Restart();
  FinishBoot();
  EXPECT_TRUE(driver.FindText("/60 fps"));
  EXPECT_EQ(CountLogged("Boot - Step [System Boot]"), 1);
}

TEST_F(GameBoot, ABadAssetOrProfileStopsTheStartAndIsNamed) {
  game.profile = "Beta";
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "\"Beta\"", StartError());

  game.profile = "";
  PatchAsset("GlobalConfig", R"({"selectedProfileId": 77})");
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "77", StartError());

  PatchAsset("GlobalConfig", R"({"targetDPI": "sharp"})");
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "targetDPI", StartError());

  WriteAsset("GameAssets/GlobalConfig.json", "{ broken");
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "GlobalConfig.json", StartError());
}

TEST_F(GameBoot, AnErrorInAModesSettingsStopsTheStart) {
  // In turn: a wrong type, an unknown member, and two required members left out inside lists. The
  // message gives the path to the spot, such as levelConfigs[0].gameMode for the first level.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"maxCaseLine": "four"})", "GameAssets/GameConfigSO.json: maxCaseLine should be a number"},
      {R"({"maxCaseLines": 4})", R"(GameAssets/GameConfigSO.json: the value has the unknown member "maxCaseLines")"},
      {R"({"levelConfigs": [{"gamePhaseConfigs": [{"gamePhase": "END"}]}]})",
       "GameAssets/GameConfigSO.json: levelConfigs[0].gameMode is missing"},
      {R"({"roundMoneyConfigs": [{"gameMode": "CLASSIC", "round": 1, "roundMoneyConfigs": [{"colorRank": "NORMAL"}]}]})",
       "GameAssets/GameConfigSO.json: roundMoneyConfigs[0].roundMoneyConfigs[0].money is missing"},
  };
  const std::string shipped = Resources::ReadText("GameAssets/GameConfigSO.json");
  for (const auto& [members, message] : cases) {
    // Puts the shipped settings back, so that each patch brings a single error.
    WriteAsset("GameAssets/GameConfigSO.json", shipped);
    PatchAsset("GameConfigSO", members);
    EXPECT_PRED_FORMAT2(testing::IsSubstring, message, StartError());
  }
  // The comma before the brace makes this invalid JSON, so the check asks for the file's name and
  // not for a member.
  WriteAsset("GameAssets/GameConfigSO.json", R"({"maxCaseLine": 4,})");
  EXPECT_PRED_FORMAT2(testing::IsSubstring, "GameConfigSO.json", StartError());
}

using StartFailure = EngineTest;

TEST_F(StartFailure, SaysWhyOnAScreenThatQuits) {
  const std::string message = "GameAssets/GameConfigSO.json: maxCaseLine should be a number but is text";
  Scene::Define("Failure", [&](Node& root) { app::BuildStartFailureScene(root, message); });
  Scene::Load("Failure");
  Frames(2);
  EXPECT_TRUE(driver.FindText("CANNOT START"));
  EXPECT_TRUE(driver.FindText(message));
  EXPECT_TRUE(driver.FindButton("Quit"));
}

TEST_F(StartFailure, KeepsAMessageOfAnyLengthClearOfTheTitleTheLastLineAndTheButton) {
  std::string folders = "/home/anna";
  // Twelve names of 51 or 52 characters after the first 10 make a path of 625, and the last case
  // uses it three times over.
  for (int i = 1; i <= 12; ++i) folders += Format("/folder-number-{}-of-the-saved-games-that-anna-keeps", i);
  const auto refusal = [](const std::string& folder) {
    return Format("The data folder {} holds other things and nothing of Quendel's, so Quendel does not use it.",
                  folder);
  };
  // The longer the message, the smaller the type may get: at least 46 for a short folder, 30 for
  // the path of 625, and no limit for the longest, which just has to stay clear of the rest.
  const struct {
    std::string message;
    /// On the reference canvas.
    float smallestType;
  } cases[] = {{refusal("/home/anna/games"), 46}, {refusal(folders), 30}, {refusal(folders + folders + folders), 0}};
  for (const auto& [message, smallestType] : cases) {
    SCOPED_TRACE(message.size());
    Scene::Define("Failure", [&](Node& root) { app::BuildStartFailureScene(root, message); });
    Scene::Load("Failure");
    Frames(2);
    const Ref<Text> body = driver.FindText(message);
    ASSERT_TRUE(body);
    EXPECT_GE(body->FittedFontSize(), smallestType);
    const Rect room = body->node->WorldBounds();
    for (const Ref<Node>& other :
         {driver.FindText("CANNOT START")->node, driver.FindText("Nothing of your")->node,
          driver.FindButton("Quit")->node, driver.FindText("QUENDEL")->node, driver.FindText("Version")->node}) {
      EXPECT_FALSE(room.Overlaps(other->WorldBounds())) << other->Path();
    }
  }
}

// Each name of the folder fits a line but one, which is longer than a line.
TEST_F(StartFailure, EndsTheLinesOfALongFolderAtItsSlashes) {
  const std::string longName = "a-folder-that-another-program-keeps-its-settings-in";
  const std::string folder = Format(
      "/home/anna-maria/games-and-other-things/{}/with-several-more/folders-inside-it/for-good-measure/"
      "and-the-last-one/of-them-all/kept-for-later/the-quendel-data-folder",
      longName);
  ASSERT_EQ(folder.size(), 212u);
  const std::string message = Format("The data folder {} cannot be used.", folder);
  Scene::Define("Failure", [&](Node& root) { app::BuildStartFailureScene(root, message); });
  Scene::Load("Failure");
  Frames(2);
  const Ref<Text> body = driver.FindText(message);
  ASSERT_TRUE(body);
  // Lays the text out again with the same style and size, to learn the line of each letter;
  // letters[i] goes with message[i].
  const TextLayout layout(message, *body, body->node->Size());
  int breaks = 0;
  std::string line;
  for (std::size_t i = 0; i + 1 < layout.letters.size(); ++i) {
    line += message[i];
    if (layout.letters[i + 1].line == layout.letters[i].line) continue;
    // A break beside a space is ordinary wrapping and is not counted.
    if (message[i] != ' ' && message[i + 1] != ' ') {
      ++breaks;
      // At a hyphen only within the long name, which begins a line of its own.
      if (message[i] != '/') {
        EXPECT_EQ(message[i], '-') << line;
        // As `line` holds all since the last break, "a-folder-that-" passes, but a line that began
        // with an earlier name of the path would not.
        EXPECT_NE(longName.find(line), std::string::npos) << line;
      }
    }
    line.clear();
  }
  // Without this the test would pass on a text that did not break at all.
  EXPECT_GE(breaks, 4);
}

TEST_F(GameBoot, TheCountryLookupAnswersOrLogsButNeverFails) {
  // Before the boot there is no service to ask, so the result is there at once, empty.
  EXPECT_FALSE(ApplicationHelper::GetGeoCountry().Result());
  EXPECT_TRUE(TakeError("no game service"));

  FinishBoot();
  const auto found = ApplicationHelper::GetGeoCountry();
  ASSERT_TRUE(RunUntil([&] { return found.IsDone(); }));
  EXPECT_EQ(found.Result().value().country.size(), 2u);

  Service<local::LocalServer>().SetCondition("/get/geo", local::LocalServer::Condition::Failing);
  const auto failed = ApplicationHelper::GetGeoCountry();
  ASSERT_TRUE(RunUntil([&] { return failed.IsDone(); }));
  EXPECT_FALSE(failed.Result());
  EXPECT_TRUE(TakeError("500"));
}

}  // namespace
