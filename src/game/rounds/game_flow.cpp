/*
 * Takes a game from the chosen mode through three rounds and back to the welcome view. Each round
 * opens with a timed transition whose callback calls `BeginRound`, the switch that starts the
 * routine of a phase. A due tutorial halts that switch, and `EndTutorial` enters it again with the
 * same phase. `OnContinueGame` tears a game down from whatever phase it is in: routines and
 * delayed calls stop first, then the stage is cleared, then the state.
 */
#include "ads/ads.h"
#include "game/rounds/colors.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/questions/question_loader.h"
#include "game/rounds/results/round_result.h"
#include "game/rounds/rules.h"
#include "game/rounds/tutorial/tutorial_dialog.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/camera_shake.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/tracking_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/dialogs/rating_dialog.h"
#include "game/shell/menu/welcome_view.h"
#include "game/shell/sound/sound_manager.h"

namespace {

constexpr int kTopSpeed = 2;
constexpr float kTransitionSeconds = 5;
constexpr float kVipTransitionSeconds = 1.5f;
constexpr std::array kRoundHints{"Right answers turn the balls green", "Pick your holes and win up to $150,000 a ball",
                                 "One slot is worth a million"};

void ApplyGameSpeed() { Time::SetScale(static_cast<float>(PlayerSaveData::Ins()->gameSpeedSeting)); }

void ShowWelcomeView() { WelcomeView::Ins()->node->SetActive(true); }

}  // namespace

// Mode iq115 starts only when its advertisement ends in a reward; without one the welcome view
// comes back. Other modes start at once.
void GameManager::OnPlayGame(Mode mode) {
  if (mode != Mode::iq115) return _OnPlayGame(mode);
  kivra::ads::Ads::ShowRewardAds(
      OnceInGame([this, mode](bool rewarded) { rewarded ? _OnPlayGame(mode) : ShowWelcomeView(); }));
}

void GameManager::_OnPlayGame(Mode mode) {
  isIngame = true;
  currentMode = mode;
  ShowWelcomeDecor(false);
  if (PlayerSaveData::Ins()->gameSpeedSeting > kTopSpeed) PlayerSaveData::Edit().gameSpeedSeting = kTopSpeed;
  ApplyGameSpeed();
  ResetGame();
  SoundManager::Ins()->StopMusic("BG Music");
  // Or a game given up during its transition would leave the welcome view silent.
  currentBGMusicPhase = GameDefine::BGMusicPhase::Round1Transtion;
  GoToRound(1);
  TrackingData::Ins()->UserTrackingPlayMode(mode);
}

void GameManager::ResetGame() {
  currentMoneyInGame = totalMoneyInRound = firstRoundMoney = countRightAns = 0;
  listMoneyIndexInRound.clear();
  ballTally = {};
  ShowBalance(0);
}

// Takes 1 to 3, as `round - 1` indexes both the hints and the first phases. It returns while the
// transition is still on show; the round starts from the callback.
void GameManager::GoToRound(int round) {
  lastPickAnswer = nullptr;
  roundRightAns = 0;
  PlayOneShot("RoundTranstion");
  roundTransitionHint->SetText(kRoundHints[round - 1]);

  const auto begin = [this, round] {
    constexpr std::array kFirstPhases{GamePhase::FIRSTROUND_QUESTION, GamePhase::SECONDROUND, GamePhase::THIRDROUND};
    if (round > 1) PlaySoundSFX(Format("MC_Play_Round_{}", round));
    // Taken after the transition, so its seconds do not count, but before a tutorial, whose
    // seconds do, since `EndTutorial` does not come through here.
    beginRoundTime = Time::Now();
    BeginRound(kFirstPhases[round - 1]);
  };
  ShowRoundTransition(begin, TitleOf(round));
}

Routine GameManager::ShowRoundTransition(std::function<void()> cb, Sprite sprite) {
  ForgetRound();
  roundTransitionText->sprite = sprite;
  roundTransition->node->SetActive(true);
  ShowImmersiveAds(loadingImmersiveAds, true);
  HideOutcome();
  for (const Ref<Ball>& ball : ballPools) ball->sprite->color = RoundColors::kWhite;

  Time::SetScale(1);
  UIAdsManager::Ins()->ShowNativeAds(NATIVES::LOADING_BIG_NATIVE);
  roundTransition->Play("Reset");
  co_await GameSeconds(UserProperty::Vip() == 1 ? kVipTransitionSeconds : kTransitionSeconds);

  UIAdsManager::Ins()->HideAllAds();
  // Has to precede `cb`: while this node is active, `IsBoardCovered` holds and the settings button
  // stays hidden.
  roundTransition->node->SetActive(false);
  ApplyGameSpeed();
  if (cb) cb();
}

void GameManager::BeginRound(GamePhase phase) {
  if (!isIngame) return;
  currentPharse = phase;
  // The count goes on when a phase repeats, when holes are chosen in round three, and when the
  // last phase was THIRDROUND. So SECONDROUND followed by SECONDROUND_QUESTION resets it to 1, and
  // the next SECONDROUND_QUESTION leaves it alone.
  if (phase != GamePhase::THIRDROUND_CHOOSE_HOLE && phase != lastPhase && lastPhase != GamePhase::THIRDROUND)
    phaseIdx = 1;
  // `lastPhase` is the phase last begun here; `currentPharse` may move on without this method, as
  // `PickFreeHole` does.
  lastPhase = phase;
  phaseTime = Time::Now();
  for (const Ref<Text>& step : txtQuestionStep) step->color = RoundColors::kWhite.WithAlpha(0.3f);
  resetQuestionBtn->SetActive(false);

  switch (phase) {
    case GamePhase::FIRSTROUND_QUESTION:
      if (countQuestion == 0) DressSlots(1);
      if (PassTutorial(1)) FirstRound();
      break;
    case GamePhase::SECONDROUND:
      DressSlots(2);
      if (PassTutorial(2)) SecondRound();
      break;
    case GamePhase::SECONDROUND_QUESTION:
      // If the round has three questions, counts 0 to 2 ask one and 3 goes on to
      // `DebateSecondRound`. The phase is still the same by then, so the rule above leaves
      // `phaseIdx` alone and it is reset by hand.
      if (countQuestion < RoundRules::QuestionsIn(2, currentMode)) {
        SecondRoundQuestion();
      } else {
        phaseIdx = 1;
        DebateSecondRound();
      }
      break;
    case GamePhase::THIRDROUND:
      DressSlots(3);
      if (PassTutorial(3)) ThirdRound();
      break;
    case GamePhase::THIRDROUND_CHOOSE_HOLE: ThirdRound(); break;
    case GamePhase::THIRDROUND_QUESTION: ThirdRoundQuestion(); break;
    case GamePhase::THIRDROUND_DEAL: ThirdDeal(); break;
    case GamePhase::THIRDROUND_REDDROP: DebateThirdRound(); break;
    default: break;
  }
}

void GameManager::DressSlots(int round) {
  constexpr int kFirstSpecialSlot = 7;
  constexpr int kSecondSpecialSlot = 13;
  SlotSprites faces = round == 1 ? round1MoneySprite : round == 2 ? round2MoneySprite : round3MoneySprite;
  // The special faces must be in place before the loop dresses the slots; they go to slots 7 and
  // 13, counted from 0. Round three has none.
  if (round == 1) faces[kFirstSpecialSlot] = round1Special;
  if (round == 2) faces[kSecondSpecialSlot] = round2Special;
  for (int i = 0; i < GameDefine::kSlotCount; ++i) slots[i]->Dress(faces[i], RoundRules::SlotTextsIn(round)[i]);
  txtMillion->node->SetActive(false);
  roundTrack->Show(round);
}

// The tutorial of round n is due while `tutorialStep` is n - 1, so round 2's is due at 1. Nothing
// here advances the step: it must have moved on before `EndTutorial`, or the same tutorial opens
// again.
bool GameManager::PassTutorial(int round) {
  const bool due = PlayerSaveData::Ins()->tutorialStep == round - 1;
  colliderHandler->SetActive(!due);
  if (!due) return true;
  // Set at once, though the dialog may still wait for the settings to close, so that the board
  // already counts as covered.
  isShowingTutorial = true;
  OpenAfterSettings([] { return TutorialDialog::Show(); });
  return false;
}

void GameManager::EndTutorial(GamePhase phase) {
  isShowingTutorial = false;
  BeginRound(phase);
}

void GameManager::OnContinueGame() {
  StopAllRoutines();
  game.Reset();
  kivra::ads::Ads::ShowInterstitial();
  CloseEverything();
  ForgetGame();
  questionLoader->ReloadQuestion();

  Time::SetScale(1);
  ShowWelcomeView();
  ShowWelcomeDecor(true);
  PlayBGMusic(GameDefine::BGMusicPhase::FirstOfBeginning);
  if (PlayerSaveData::Ins()->isRated) return;
  RatingDialog::Show();
  PlayerSaveData::Edit().isRated = true;
}

void GameManager::ShowWelcomeDecor(bool show) {
  studio->SetActive(!show);
  mcGO->SetActive(!show);
  for (const Ref<Node>& decor : {uiMatchPlayed, moneyCountMenu, logo}) decor->SetActive(show);
  for (const Ref<Animator>& light : {lightSide, bottomLight}) light->node->SetActive(show);
  for (const Ref<Animator>& animator : {decorMaskAnim, topLight}) animator->SetEnabled(show);
}

// A game can be given up in any phase, so this assumes nothing about what is open. What a phase
// switches on has to be switched off here, or it stays over the welcome view.
void GameManager::CloseEverything() {
  if (openDialog) openDialog->Hide();
  UIAdsManager::Ins()->HideAllAds();
  HideIGPBanner();
  CloseHoleDialog();
  for (const Ref<Node>& each : std::initializer_list<Ref<Node>>{roundTransition->node,
                                                                roundResult->node,
                                                                dropCutScene->node,
                                                                bigWinFx,
                                                                moneyBalanceGroup,
                                                                moneyReceiptSprite->node,
                                                                pnlQuestionBG,
                                                                pnlQuestion,
                                                                questionImg->node->Parent(),
                                                                answerQuestion,
                                                                countdown->node,
                                                                resetQuestionBtn,
                                                                bonusBall,
                                                                dealGroup,
                                                                handPick->node,
                                                                handPickUp,
                                                                ingameImmersiveAds,
                                                                answerImmersiveAds,
                                                                loadingImmersiveAds,
                                                                pickHoleImmersiveAds}) {
    each->SetActive(false);
  }

  HideAnswerGroups();
  for (const AnswerSet& set : answerSets) ResetPlates(set);
  for (const Ref<Ball>& ball : ballPools) ball->node->SetActive(false);
  ResetHoles();
  ClearSlots();
  HideOutcome();
  for (const Ref<Shutter>& shutter : {maskBG, maskQuestion, decorMask}) shutter->Set(kMaskClosed);
}

// Runs at every transition and at the end of a game, so no hole, ball or mask index of one round
// reaches the next.
void GameManager::ForgetRound() {
  saveThirdHoleIndex.clear();
  saveBallDrop.clear();
  savedSelectHoleIndex.clear();
  saveStatusMaskIndex.clear();
}

void GameManager::ForgetGame() {
  // `isIngame` at false is what turns away late `BeginRound` calls, and `countQuestion` at 0 is
  // what makes the next game dress its slots for round one.
  isIngame = isShowingTutorial = hasSelectBonus = selectBonusBall = isClickedBtn = false;
  currentPharse = GamePhase::Welcome;
  currentMoneyInGame = countQuestion = targetDropBall = holesToPick = 0;
  lastDropIndex = kNone;
  pickedHole.clear();
  ForgetRound();
  ResetDrop();
  ShowBalance(0);
}
