/*
 * Leads a game through the phases of its level, from the menu to the payout. StartGame clears the
 * old state and begins the first phase; each phase opens a popup or a drop whose end calls
 * BeginNextPhase, until END resets the game and shows the result. Cases that were not chosen,
 * unused boosters and the loads of the next drop are carried between phases here. The drop itself
 * reports back through events, and the settings can interrupt it at any time.
 */
#include "boardmode/flow/game_controller.h"

#include "ads/ads.h"
#include "boardmode/popups/black_transition_popup.h"
#include "boardmode/popups/end_game_popup.h"
#include "boardmode/popups/round_transition_popup.h"
#include "boardmode/popups/setting_popup.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "engine/render/camera.h"
#include "game/shell/ads/vip_ads.h"
#include "game/shell/data/tracking_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/fake_loading_popup.h"
#include "game/shell/game_mode_changer.h"

namespace Brevano {
namespace {

using kivra::ads::Ads;

constexpr float kLoadingSeconds = 1;
constexpr float kBlackSeconds = 3;
constexpr float kBlackFadeSeconds = 0.6f;
/// By then a popup that has just opened covers what changes behind it.
constexpr float kCoveredSeconds = 0.5f;

}  // namespace

void GameController::OnCreate() {
  gameEventSO->OnStartGame.Connect(this, &GameController::StartGame);
  gameEventSO->OnBallAppear.Connect(this, &GameController::OnBallAppear);
  gameEventSO->OnBallReached.Connect(this, &GameController::OnBallReached);
  gameEventSO->OnBackToHome.Connect(this, &GameController::OnBackToHome);
  // These two go straight to the hand, which must be assigned before this runs.
  gameEventSO->ShowTutorialHand.Connect(tutorialHand.Get(), &TutorialHand::Show);
  gameEventSO->HideTutorialHand.Connect(tutorialHand.Get(), &TutorialHand::Hide);
}

void GameController::OnEnable() {
  SoundManager::Ins()->PlayBGMusicHome();
  VipAds::ShowUnlessVip(*menuNativeAds);
}

void GameController::OnFrame() {
  // Worked out anew every frame, so the board resumes by itself when the settings or the ad are
  // gone.
  board->SetPaused(isPaused || Ads::IsShowing(kivra::ads::AdsType::APP_OPEN));
  // A separate pause, which a drop sets until its ball has appeared.
  if (!CurrentGameInfo().isPaused) board->Play();
}

void GameController::StartGame(GameMode mode) {
  // This mode is not played here, so nothing of the current state is touched.
  if (mode == GameMode::QUENDEL) return GameModeChanger::Ins()->ChangeToQuendel();

  FitCameraToScreen();
  // Comes before the lines below, as it clears isIngame and the phase index.
  ResetGame();
  isIngame = true;
  currentLevelConfig = gameConfigSO->GetLevelConfig(mode);
  BeginNextPhase();
  // The menu stays until the first phase's popup hides the change.
  After(kCoveredSeconds, [this] { ShowGameScreen(true); });
  TrackingData::Ins()->UserTrackingPlayTorvaneMode(mode);
}

/// A screen taller than the reference sees more, so that the board keeps its whole width.
void GameController::FitCameraToScreen() {
  // The camera's size is multiplied, so a second pass would scale it again.
  if (std::exchange(isScaledCamera, true)) return;
  const auto aspect = [](Vec2 size) { return size.x / size.y; };
  // A reference of 1080 by 1920 and a screen of 1080 by 2400 have aspects of 0.5625 and 0.45,
  // which gives 1.25. Wider screens stay at 1.
  cameraScale = std::max(1.f, aspect(Screen::kReferenceSize) / aspect(Screen::Size()));
  Camera::Main().size *= cameraScale;
  board->dropBallDefaultScale = cameraScale;
}

void GameController::ResetGame() {
  // The callbacks of the phases are tied to `game`, so it is reset before the state that they work
  // on.
  game.Reset();
  gameInfos.Clear();
  currentRound = 1;
  currentGamePhaseIndex = 0;
  // An empty list makes the next game draw its first board afresh. currentLevelConfig is kept,
  // because OnEndGameDone still reads its mode.
  valis.clear();
  canUseBooster.fill(true);
  loads = {};
  isIngame = isPaused = isDropOpen = false;

  board->Clear();
  moneyDisplay->Clear();
  HideHolders();
  tutorialHand->Hide();
  settingButton->SetActive(false);
  UITutorialTooltip::Ins()->HideTooltip();
  SoundManager::Ins()->StopBGMusicIngame();
}

void GameController::HideHolders() {
  ballCountIngame->DoShow(false);
  additionalBallCountIngame->DoShow(false);
}

void GameController::ShowGameScreen(bool show) {
  board->node->SetActive(show);
  ingameUI->SetActive(show);
  menuUI->SetActive(!show);
}

void GameController::BeginNextPhase() {
  // The index has moved on before the phase begins, so a phase may call BeginNextPhase as soon as
  // it is done.
  BeginGamePhase(currentLevelConfig.gamePhaseConfigs.at(currentGamePhaseIndex++));
}

void GameController::BeginGamePhase(const GamePhaseConfig& phase) {
  gameInfos.Add(phase);
  HideHolders();
  nativeAds->SetActive(false);

  switch (phase.gamePhase) {
    case GamePhase::START: return BeginStartPhase();
    case GamePhase::FIRST_VALI: return BeginFirstValiPhase(phase);
    case GamePhase::CHOOSE_VALI: return BeginChooseValiPhase(phase);
    case GamePhase::DROP_BALL: return BeginDropBallPhase(/*additional=*/false);
    case GamePhase::ROUND_TRANSITION:
      // Set before the next phase begins, since the case board and the money slots of the round
      // depend on it.
      currentRound = phase.round;
      RoundTransitionPopup::Show(currentRound)->onWillHide = {game, [this] { BeginNextPhase(); }};
      return;
    case GamePhase::END: return BeginEndPhase();
    // Loading a level refuses a phase of this kind.
    case GamePhase::NONE: return;
  }
}

// The loading popup runs first, then the fade to black. Under the black the next phase begins
// before the loading popup is hidden, so its own popup is already there when the picture returns.
void GameController::BeginStartPhase() {
  const Callback<> onBlack{game, [this] {
                             BeginNextPhase();
                             if (const auto loading = Popups::FindVisible(FakeLoadingPopup::kPopupName))
                               loading->Hide();
                           }};
  const Callback<> onClear{game, [this] { gameEventSO->OnFirstTimePlayingStart.Raise(); }};
  // Captures by value, because the two callbacks are locals and are needed long after this method
  // has returned.
  const auto fadeToBlack = [=] {
    BlackTransitionPopup::Ins()->Show(kBlackSeconds, kBlackFadeSeconds, onBlack, kBlackFadeSeconds, onClear);
  };
  FakeLoadingPopup::Show(kLoadingSeconds, {game, fadeToBlack});
}

void GameController::BeginFirstValiPhase(const GamePhaseConfig& phase) {
  // The upper end of Range is excluded, hence the + 1: 3 and 5 give 3, 4 or 5.
  const int count = Random::Range(phase.firstValiBallCountMin, phase.firstValiBallCountMax + 1);
  Use<CasePopups>().ShowFirstChooseCase(count, {ballCountIngame, additionalBallCountIngame},
                                        {game, [this, count] { OnFirstChooseCaseDone(count); }});
}

void GameController::OnFirstChooseCaseDone(int count) {
  // Stored before the next phase begins, as the drop takes its balls from here.
  loads = {.main = {.isGreen = true, .count = count}};
  gameEventSO->OnBallCountChanged.Raise(true, count);
  BeginNextPhase();
}

void GameController::BeginChooseValiPhase(const GamePhaseConfig& phase) {
  const std::vector<ChooseValiPool>& pools = phase.chooseValiPools;
  // Later boards start from the cases left by the last choice. If none were left, the board is
  // drawn like a first one.
  if (valis.empty()) valis = GetValiList(phase.valiCount, pools);
  // On a freshly drawn board every place is taken, so additionalValis is empty.
  CaseBoardSetup setup{.valis = valis,
                       .swapCaseCount = phase.swapCaseCount,
                       .additionalValis = GetAdditionalValiList(valis, phase.valiCount, pools, phase.AllValiWeight()),
                       .pools = pools,
                       .round = currentRound,
                       .canUseBooster = canUseBooster};
  Use<CasePopups>().ShowChooseCase(std::move(setup), {ballCountIngame, additionalBallCountIngame},
                                   {game, [this](const CaseChoice& choice) { OnChooseCaseDone(choice); }});
  // The balls of the last drop stay in sight until the popup covers them.
  After(kCoveredSeconds, [this] { board->Clear(); });
}

void GameController::OnChooseCaseDone(const CaseChoice& choice) {
  canUseBooster = choice.canUseBooster;
  // Uses the board as it stood at the end, so changes made in the popup carry over to the next
  // one.
  valis = WithoutChosen(choice.valiCases, choice.chosenValis);
  loads = LoadsOf(choice.chosenValis);
  gameEventSO->OnBallCountChanged.Raise(loads.main.isGreen, loads.main.count);
  if (loads.additional.count > 0)
    gameEventSO->OnAdditionalBallCountChanged.Raise(loads.additional.isGreen, loads.additional.count);
  BeginNextPhase();
}

void GameController::BeginEndPhase() {
  // The total is read before ResetGame clears it. The connection is to `this` and not to `game`,
  // which the reset below also resets.
  EndGamePopup::Show(TotalMoney())->onContinue.Connect(this, &GameController::OnEndGameDone);
  ResetGame();
  UserProperty::IsFirstTimePlayingDropBall.Set(1);
  UserProperty::DropBallPlayCount.Add(1);
  UserProperty::PlayCount.Add(1);
}

void GameController::OnEndGameDone(int money, bool watchedAds) {
  // The winnings are added only now, when the player leaves the result, and saved before an ad can
  // show.
  UserProperty::Money.Add(static_cast<float>(money));
  UserProperty::Save();
  ShowGameScreen(false);
  gameEventSO->OnEndGame.Raise(money);
  SoundManager::Ins()->PlayBGMusicHome();
  TrackingData::Ins()->UserTrackingTorvaneEndMode(money, watchedAds);

  const GameMode mode = currentLevelConfig.gameMode;
  if (mode == GameMode::CLASSIC || mode == GameMode::PREMIUM) Ads::ShowInterstitial();
}

// Drops the game without paying out or counting it as played.
void GameController::OnBackToHome() {
  ResetGame();
  ShowGameScreen(false);
  SoundManager::Ins()->PlayBGMusicHome();
}

void GameController::ShowSettingPopup() {
  // Stops the board from the next frame on and keeps a finished drop from opening its offer over
  // the settings.
  isPaused = true;
  nativeAds->SetActive(false);
  menuNativeAds->SetActive(false);
  SettingPopup::Show(isIngame)->onHide.Connect(this, &GameController::OnSettingHidden);
}

void GameController::OnSettingHidden() {
  // Has to come before the last call, which does nothing while the game is paused. After a return
  // to the menu that call has no effect either, because ResetGame has cleared isDropOpen.
  isPaused = false;
  VipAds::ShowUnlessVip(*nativeAds);
  VipAds::ShowUnlessVip(*menuNativeAds);
  // It is silent if the sound was off until now.
  SoundManager::Ins()->PlayBGMusicHome();
  // The last ball may have landed just before the settings opened.
  CompleteBallReachedMoneyCollectPhase();
}

}  // namespace Brevano
