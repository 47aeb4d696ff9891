/*
 * Ties the controller to the rest of the program: it connects the game's events, reads taps,
 * switches the music and lends the other groups their delayed calls and waits. `OnCreate` makes
 * most of the connections; `OnFirstFrame` then finds the camera and records where the panels rest.
 * A set `mainCam` tells `OnEnable` that this has happened.
 */
#include "game/rounds/game_manager.h"

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/rounds/dialogs/setting_dialog.h"
#include "game/rounds/results/round_result.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/game_event.h"
#include "game/shell/sound/sound_manager.h"

using GameDefine::BGMusicPhase;

namespace {

constexpr int kFrameRate = 60;

// Null stands for silence: `PlayBGMusic` stops the old track and starts none.
const char* TrackOf(BGMusicPhase phase) {
  switch (phase) {
    case BGMusicPhase::FirstOfBeginning: return "BG Music";
    case BGMusicPhase::InGame: return "Ingame Music";
    case BGMusicPhase::BallFalling: return "Ball Falling Music";
    case BGMusicPhase::Thinking: return "Thinking Music";
    default: return nullptr;
  }
}

}  // namespace

void GameManager::OnCreate() {
  // A search would not find the controller while the other mode is on.
  Ins();
  Application::Current().SetTargetFrameRate(kFrameRate);

  GameEvent::onPlayGame->Connect(this, &GameManager::OnPlayGame);
  GameEvent::ballReachBottom->Connect(this, &GameManager::OnBallReachBottom);
  // Each of these events begins again the phase that its tutorial held up.
  GameEvent::firstRound->Connect(this, [this] { EndTutorial(GamePhase::FIRSTROUND_QUESTION); });
  GameEvent::secondRound->Connect(this, [this] { EndTutorial(GamePhase::SECONDROUND); });
  GameEvent::thirdRound->Connect(this, [this] { EndTutorial(GamePhase::THIRDROUND); });
  GameEvent::ballReachGround->Connect(
      this, [this](int, Ref<Node> ball) { ShowBallHitGroundFx(*ball, ball->Get<Ball>()->sprite->color); });
  for (const Ref<Ball>& ball : ballPools) {
    ball->node->Get<BallRescue>()->onRescued.Connect(this, [this] { ++ballTally.rescued; });
  }
}

void GameManager::OnFirstFrame() {
  SingletonMono::OnFirstFrame();
  mainCam = Camera::Main();
  PlayBGMusic(BGMusicPhase::FirstOfBeginning);
  // Has to be read before the panel first moves: the hole dialog slides between offsets from this
  // position, so a later reading would shift it.
  initChooseHolePnl = pnlChooseHoleDialog->Position();
  initBonusBallPnl = pnlBonusBall->Position();
  initBonusButton = bonusBallButton->Position();
  GameEvent::onContinueGame->Connect(this, &GameManager::OnContinueGame);
  UpdateAds();
}

// The switch to the other mode stops the music, so it has to start again on the way back.
void GameManager::OnDisable() { currentBGMusicPhase = BGMusicPhase::EndGame; }

void GameManager::OnEnable() {
  // Until `OnFirstFrame` has set `mainCam`, starting the music is left to that method; a running
  // game chooses its own.
  if (mainCam && !isIngame) PlayBGMusic(BGMusicPhase::FirstOfBeginning);
}

void GameManager::OnFrame() {
  // Comes before the early return, so the button follows the board on frames without a tap too.
  btnSetting->SetActive(!IsBoardCovered());
  if (!Input::PointerWentDown() || settingShowing || Input::IsPointerOverUi()) return;
  HandleTap(mainCam->ScreenToWorld(Input::PointerPosition()));
}

void GameManager::PlayBGMusic(BGMusicPhase phase) {
  // The exchange stores the new phase and yields the old one. Asking twice for the same phase
  // therefore lets the track play on instead of starting it over.
  if (std::exchange(currentBGMusicPhase, phase) == phase) return;
  SoundManager::Ins()->StopAllMusic();
  if (const char* track = TrackOf(phase)) SoundManager::Ins()->PlayMusic(track);
}

void GameManager::PlayOneShot(const std::string& sound) { SoundManager::Ins()->PlaySFX(sound); }

void GameManager::PlayOneOf(const std::string& stem, int count) {
  // The upper bound is exclusive: a count of 3 calls Range(1, 4) and gives 1, 2 or 3.
  PlayOneShot(stem + std::to_string(Random::Cosmetic().Range(1, count + 1)));
}

void GameManager::Say(const std::string& line) {
  constexpr float kFadeSeconds = 0.25f;
  txtHostLine->SetText(line);
  txtHostLine->node->alpha = 0;
  Tween::Fade(Ref<Node>(txtHostLine->node), 1, kFadeSeconds);
}

bool GameManager::IsBoardCovered() const {
  return isShowingTutorial || roundTransition->node->IsActiveSelf() || roundResult->node->IsActiveSelf();
}

bool GameManager::IsShowFullSetting() const { return currentPharse != GamePhase::Welcome && !IsBoardCovered(); }

void GameManager::ShowSettingDialog() { SettingDialog::Show(UIAdsManager::Ins()->CheckActiveAds()); }

void GameManager::ChangeView(bool isMainGame) {
  canvasIngame->SetActive(isMainGame);
  node->SetActive(isMainGame);
}

void GameManager::After(float seconds, std::function<void()> step) {
  Tween::DelayedCall(game, seconds, std::move(step));
}

Routine GameManager::OpenAfterSettings(std::function<Ref<kivra::PopupScreen>()> open) {
  co_await Until([this] { return !settingShowing; });
  // Set only once the wait is over, so `CloseEverything` hides a dialog that was really opened.
  openDialog = open();
}
