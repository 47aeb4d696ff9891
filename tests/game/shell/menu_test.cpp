/*
 * Exercises the menu around the game: mode buttons, loading and waiting popups, the rating, the
 * offline notice, sound effects and small scene helpers. The menu tests press real buttons and let
 * time pass until popups and modes have changed. The sound tests watch the pool of effect players,
 * in which an active node means a busy player. The helper tests need no menu and build their few
 * nodes in an empty scene.
 */
#include "engine/net/http.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "game/shell/camera_shake.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/fake_loading_popup.h"
#include "game/shell/dialogs/iap_loading_popup.h"
#include "game/shell/dialogs/no_internet_popup.h"
#include "game/shell/dialogs/rating_dialog.h"
#include "game/shell/find_camera.h"
#include "game/shell/game_event.h"
#include "game/shell/menu/main_pnl.h"
#include "game/shell/menu/welcome_view.h"
#include "game/shell/shell_test.h"
#include "game/shell/sound/sound_manager.h"
#include "local/device/local_app_store.h"

namespace {

using GameDefine::Mode;
using ShellMenu = ShellTest;
using ShellHelpers = EngineTest;

TEST_F(ShellMenu, ModeButtonsStartTheirGamesAndVipIsOfferedFirst) {
  std::vector<Mode> started;
  GameEvent::onPlayGame->Connect(*app, [&](Mode mode) { started.push_back(mode); });
  Node& view = *WelcomeView::Ins()->node;

  Press("PlayiqVIP");
  EXPECT_TRUE(Popups::FindVisible("VipDialog") && view.IsActiveSelf() && started.empty());
  // Becoming VIP by any route closes the offer by itself, without a press on the dialog.
  UserProperty::Vip.Set(1);
  Seconds(0.5);
  EXPECT_FALSE(Popups::AnyVisible());

  for (const char* button : {"Playiq85", "Playiq110", "PlayiqVIP"}) {
    Press(button);
    EXPECT_FALSE(view.IsActiveSelf());
    // Starting a game hides the view, and no game runs here that would bring it back, so the test
    // shows it again for the next button.
    view.SetActive(true);
    Seconds(0.6);
  }
  // The button named "Playiq110" starts `Mode::iq115`. The mismatch in the numbers is expected.
  EXPECT_EQ(started, (std::vector{Mode::iq85, Mode::iq115, Mode::iqVIP}));
}

TEST_F(ShellMenu, TheBoardModeComesAfterItsLoadingBarAndTheMenuComesBack) {
  SoundManager::Ins()->PlayMusic("BG Music");
  Press("PlayBrevano");
  EXPECT_FALSE(Service<Audio>().IsPlaying("BG Music"));
  EXPECT_FALSE(Scene::Find("BoardMode"));
  // While the loading bar is up no button may be reachable, or a second mode could be started
  // during the change.
  EXPECT_TRUE(driver.ReachableButtons().empty());

  Seconds(0.6);
  EXPECT_TRUE(Scene::Find("BoardMode"));
  EXPECT_FALSE(Scene::Find("RoundsMode") || Popups::AnyVisible());

  GameModeChanger::Ins()->ChangeToQuendel();
  Seconds(0.6);
  EXPECT_FALSE(Scene::Find("BoardMode"));
  EXPECT_TRUE(driver.FindButton("Playiq85"));
}

TEST_F(ShellMenu, WaitingPopupsLeaveWhenTheyShould) {
  int done = 0;
  const auto loading = Brevano::FakeLoadingPopup::Show(1, {*app, [&] { ++done; }});
  const auto waiting = IAPLoadingPopup::Show();
  // One second before the minute is over: the one-second loading has called back once, and the
  // purchase popup is still waiting. It gives up within the next two seconds, whereas the loading
  // popup stays open after its callback.
  Seconds(59);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(waiting);
  Seconds(2);
  EXPECT_TRUE(loading);
  EXPECT_FALSE(waiting);
}

TEST_F(ShellMenu, OnlyAGoodOrUntouchedRatingStartsTheReview) {
  auto& calls = Use<local::LocalAppStore>().calls;
  for (const auto& [star, reviews] : {std::pair{"Star3", false}, {"Star4", true}, {"", true}}) {
    calls.clear();
    RatingDialog::Show();
    Seconds(0.5);
    // The empty name stands for submitting without touching the stars.
    if (*star) Press(star);
    Press("Submit");
    EXPECT_EQ(!calls.empty(), reviews) << star;
    EXPECT_FALSE(Popups::AnyVisible());
  }
}

TEST_F(ShellMenu, TheOfflineNoticeStaysInFrontUntilTheConnectionIsBack) {
  Network::SetReachable(false);
  // The app notices the lost connection and opens the notice unasked.
  ASSERT_TRUE(RunUntil(Popups::AnyVisible));
  Brevano::NoInternetPopup::Show();
  RatingDialog::Show();
  Seconds(0.5);
  Press("NoInternet/Panel/Close");
  // Two popups are the notice and the rating. Showing the notice again did not stack a second one,
  // and its close button does not dismiss it while offline. It also stays in front of the rating,
  // which was opened later.
  EXPECT_EQ(Popups::Visible().size(), 2u);
  EXPECT_FALSE(driver.FindButton("Submit"));

  Network::SetReachable(true);
  EXPECT_TRUE(RunUntil([&] { return !!driver.FindButton("Submit"); }));
}

TEST_F(ShellMenu, EffectPlayersAreAddedOnDemandAndFreedWhileTimeStandsStill) {
  SoundManager& sound = *SoundManager::Ins();
  const auto busy = [&] { return sound.sfxPoolTrans->GetAllInChildren<SfxSoundPoolItem>().size(); };
  // With time at a standstill, players are freed only if their release runs on real time.
  Time::SetScale(0);
  for (int burst = 0; burst < 2; ++burst) {
    for (int i = 0; i < 6; ++i) sound.PlaySFX("buttonClick");
    EXPECT_EQ(busy(), 6u);
    Seconds(1);
    EXPECT_EQ(busy(), 0u);
  }
  // An effect that cannot be played must report its name and leave no player marked busy.
  sound.PlaySFX("Round_3_green_5");
  EXPECT_TRUE(TakeError("Round_3_green_5"));
  EXPECT_EQ(busy(), 0u);
  // Both bursts of six were served by the same six players, so the pool grew once and not twice.
  EXPECT_EQ(sound.sfxPoolTrans->ChildCount(), 6);
}

TEST_F(ShellMenu, TheFirstFreeEffectPlayerPlays) {
  SoundManager& sound = *SoundManager::Ins();
  const auto busy = [&] {
    std::string places;
    // One character per player in pool order, so the string shows which player was taken and not
    // just how many.
    for (const auto& player : sound.sfxPoolTrans->ChildrenInPlace()) places += player->IsActiveSelf() ? 'x' : '.';
    return places;
  };
  for (const char* effect : {"AudienceClaps", "BallDrop", "BallDrop", "AudienceClaps"}) sound.PlaySFX(effect);
  // The pool starts with five players, of which four are now busy.
  EXPECT_EQ(busy(), "xxxx.");
  Seconds(1);
  // The two short effects have ended and the two long ones still play, which leaves gaps in the
  // middle.
  EXPECT_EQ(busy(), "x..x.");
  sound.PlaySFX("BallDrop");
  EXPECT_EQ(busy(), "xx.x.");
  for (int i = 0; i < 3; ++i) sound.PlaySFX("BallDrop");
  // Three more effects fill the third and fifth places, and the last one makes the pool add a
  // sixth.
  EXPECT_EQ(busy(), "xxxxxx");
}

/// The sound database with one more effect, which has no clip.
class ShellWithAClipLessEffect : public ShellTest {
 protected:
  ShellWithAClipLessEffect() {
    std::string index = Files::Read(Resources::ProgramFolder() / "assets/sounds/index.json");
    // Inserted before the last closing bracket, so the entry becomes the final element of the
    // outer list. This happens in the constructor, ahead of the fixture's `SetUp`.
    index.insert(index.rfind(']'), R"(, {"database": "Sfx", "name": "Hush", "group": "sfx", "clips": []})");
    WriteAsset("sounds/index.json", index);
  }
};

// An effect's first clip says when its player is free again.
TEST_F(ShellWithAClipLessEffect, IsAContentFaultThatLeavesThePlayersFreeAndTheOtherSoundsPlaying) {
  SoundManager& sound = *SoundManager::Ins();
  sound.PlaySFX("Hush");
  EXPECT_TRUE(TakeError("\"Hush\" of \"Sfx\" in sounds/index has no clip"));
  EXPECT_TRUE(TakeError("no sound effect named \"Hush\""));
  EXPECT_TRUE(sound.sfxPoolTrans->GetAllInChildren<SfxSoundPoolItem>().empty());

  sound.PlaySFX("buttonClick");
  EXPECT_TRUE(Service<Audio>().IsPlaying("buttonClick"));
}

TEST_F(ShellHelpers, WelcomePinsTrembleFromTheFirstFrameUntilTheyAreFirstHidden) {
  Node& board = Scene::Root().AddChild("Board");
  MainPnl& pins = board.Add<MainPnl>();
  for (const float x : {-1.f, 0.f, 1.f}) pins.circlePins.emplace_back(board.AddChild("Pin").SetX(x));
  const auto offsets = [&] {
    std::vector<float> each;
    // The pins stand at whole numbers, so the distance to the nearest one is the tremble alone: a
    // pin at 0.99 is off by -0.01.
    for (const Ref<Node>& pin : pins.circlePins) each.push_back(pin->Position().x - std::round(pin->Position().x));
    return each;
  };

  Frames();
  std::vector<float> seen = offsets();
  EXPECT_NE(seen, std::vector<float>(3, 0.f));
  for (const float offset : seen) EXPECT_LE(std::abs(offset), 0.01f);
  Seconds(1);
  EXPECT_NE(offsets(), seen);

  board.SetActive(false);
  // Showing the board again must not restart the trembling, so the offsets have to stay as they
  // are from here on.
  board.SetActive(true);
  seen = offsets();
  Seconds(1);
  EXPECT_EQ(offsets(), seen);
}

TEST_F(ShellHelpers, AShakeMovesTheCameraUpAndDownOnFiveFrames) {
  Node& camera = Scene::Root().AddChild("Camera");
  CameraShake& shake = camera.Add<CameraShake>();
  shake.DoShake();
  int moves = 0;
  for (int frame = 0; frame < 8; ++frame) {
    const Vec2 before = camera.Position();
    Frames();
    moves += camera.Position() != before;
    // The flag is still set after the fifth moving frame and falls on the sixth, which moves
    // nothing.
    EXPECT_EQ(shake.Shaking, frame < 5);
  }
  EXPECT_EQ(moves, 5);
  EXPECT_EQ(camera.Position().x, 0);
  // The camera rests where the last and weakest jolt of 0.02 put it and does not return exactly to
  // its start.
  EXPECT_LE(std::abs(camera.Position().y), 0.021f);
}

// The jolt is the height of a random point in a ball, not in a disc: small jolts are commoner, and the mean square is
// 1/5 of the intensity's square where a disc gives 1/4.
TEST_F(ShellHelpers, AShakeJoltsByTheHeightOfAPointInsideABall) {
  // A fixed seed makes the sample, and so the result, the same on every run.
  Random::Cosmetic() = RandomGenerator(24);
  Node& camera = Scene::Root().AddChild("Camera");
  CameraShake& shake = camera.Add<CameraShake>();
  std::vector<float> jolts;
  for (int shakes = 0; shakes < 1000; ++shakes) {
    shake.DoShake();
    for (const float intensity : {0.1f, 0.08f, 0.06f, 0.04f, 0.02f}) {
      Frames();
      // Dividing by the intensity of its frame brings each jolt into the range from -1 to 1, so
      // all five frames can be judged together.
      jolts.push_back(camera.Position().y / intensity);
    }
    // The sixth frame ends the shake, so that the next one starts from rest.
    Frames();
  }
  double squares = 0;
  for (const float jolt : jolts) squares += jolt * jolt;
  const auto small = std::ranges::count_if(jolts, [](float jolt) { return std::abs(jolt) < 0.5f; });
  EXPECT_LE(std::ranges::max(jolts), 1.0001f);
  EXPECT_GE(std::ranges::min(jolts), -1.0001f);
  EXPECT_NEAR(squares / jolts.size(), 0.2, 0.015);
  // The share of a ball's volume within half its radius of the middle plane is 3/4 * (1 - 1/12) =
  // 0.6875. For a disc it would be about 0.61, outside the tolerance.
  EXPECT_NEAR(static_cast<double>(small) / jolts.size(), 0.6875, 0.03);
}

TEST_F(ShellHelpers, ThousandsOfShakesLeaveTheCameraWithinOneJoltOfItsPlace) {
  const Vec2 place{0.5f, 2};
  Node& camera = Scene::Root().AddChild("Camera").SetPosition(place);
  CameraShake& shake = camera.Add<CameraShake>();
  for (int shakes = 0; shakes < 3000; ++shakes) {
    shake.DoShake();
    // Some start over before the last has ended.
    Frames(shakes % 7);
    // The bound is one strongest jolt, however many shakes came before. If a shake started from
    // the displaced position instead of the original place, the errors would add up and break it.
    ASSERT_LE(glm::distance(camera.Position(), place), 0.1001f) << "after " << shakes << " shakes";
  }
  // Six frames are enough to finish whatever part of the last shake is still to run.
  Frames(6);
  EXPECT_EQ(camera.Position().x, place.x);
  EXPECT_LE(std::abs(camera.Position().y - place.y), 0.021f);
}

TEST_F(ShellHelpers, ACanvasTakesItsNamedCameraOnceThatIsActive) {
  Scene::Root().AddChild("Other").Add<Camera>();
  Camera& wanted = Scene::Root().AddChild("Wanted").SetActive(false).Add<Camera>();
  FindCamera& finder = Canvas::Create(Scene::Root(), "Canvas", {}).Add<FindCamera>();
  finder.cameraName = "Wanted";
  Frames();
  // The active camera with another name must not be taken as a substitute. The finder keeps
  // looking, so the wanted one is picked up in the frame after it becomes active.
  EXPECT_FALSE(finder.Canvas().camera);
  wanted.node->SetActive(true);
  Frames();
  EXPECT_EQ(finder.Canvas().camera.Get(), &wanted);
}

}  // namespace
