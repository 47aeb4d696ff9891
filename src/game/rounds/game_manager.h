#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/observer_provider.h"
#include "core/singleton.h"
#include "game/rounds/rounds_stage.h"

namespace engine {
class Camera;
}
namespace kivra {
class PopupScreen;
}

/// The controller of the rounds mode: it holds the one game that can run at a time, and plays its phases on the stage.
/// Each group of methods below is in the source file that its comment names. What is decided is in `rules.h`.
class GameManager final : public kivra::SingletonMono<GameManager>, public IObserver, public RoundsStage {
 public:
  using GamePhase = GameDefine::GamePhase;
  using Mode = GameDefine::Mode;

  /// What has become of the balls of the latest game.
  struct BallTally {
    int dropped = 0;
    int scored = 0;
    int rescued = 0;
  };

  Mode currentMode = Mode::iq85;
  /// Kept by the settings dialog. Countdowns pause, taps are ignored and dialogs wait.
  bool settingShowing = false;
  /// Seconds to answer.
  float ANSWER_TIME = 10;
  /// The game makes its own choices, for a demonstration.
  bool isAutoPlay = false;

  bool IsIngame() const { return isIngame; }
  GamePhase Phase() const { return currentPharse; }
  int Total() const { return currentMoneyInGame; }
  /// That of the latest game to be played to its end.
  int FinalTotal() const { return round3WinMoney; }
  int RightAnswer() const { return currentRightAnswer; }
  bool IsWaitingForHole() const { return holesToPick > 0; }
  const BallTally& Balls() const { return ballTally; }

  // game_manager.cpp
  void OnCreate() override;
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnNotify(Object&, const Scopes&) override {}

  void PlayBGMusic(GameDefine::BGMusicPhase phase);
  void PlayOneShot(const std::string& sound);
  void PlaySoundSFX(const std::string& sound) { PlayOneShot(sound); }
  /// Whether a game is running with nothing in front of the board.
  bool IsShowFullSetting() const;
  void ShowSettingDialog();
  void ChangeView(bool isMainGame);

  // game_flow.cpp
  void OnPlayGame(Mode mode);
  void BeginRound(GamePhase phase);
  /// Ends the game, finished or not, and goes back to the welcome view.
  void OnContinueGame();

  // question.cpp
  /// Replaces the question on show and restarts the countdown.
  void ResetQuestion();
  void ResetQuestionRound1() { ResetQuestionRound(kAnswerCount, 1); }
  void ResetQuestionRound2() { ResetQuestionRound(kAnswerCount, 2); }
  void ResetQuestionRound3() { ResetQuestionRound(kAnswerCount, 3); }

  // advertising.cpp
  void UpdateAds();
  void ShowImmersiveAds(Ref<Node> immersiveAds, bool isActive);
  void ShowIGPBanner();
  void HideIGPBanner();
  void OnIGPBannerClick();

 private:
  static constexpr int kAnswerCount = 2;
  static constexpr int kNone = -1;
  /// What `countQuestion` holds during the free and red drops of a round.
  static constexpr int kNoQuestions = 10;
  /// From a tap on a plate or button to its effect.
  static constexpr float kTapDelay = 0.3f;

  // game_manager.cpp
  /// Plays one of the sounds `stem`1 to `stem``count`.
  void PlayOneOf(const std::string& stem, int count);
  /// Puts a line into the host's mouth.
  void Say(const std::string& line);
  bool IsBoardCovered() const;
  /// After unscaled seconds, unless the game has ended.
  void After(float seconds, std::function<void()> step);
  /// A dialog opened sooner would cover the settings, while they keep it from taking taps.
  Routine OpenAfterSettings(std::function<Ref<kivra::PopupScreen>()> open);

  // game_flow.cpp
  void _OnPlayGame(Mode mode);
  void ResetGame();
  void GoToRound(int round);
  Routine ShowRoundTransition(std::function<void()> cb, Sprite sprite);
  void DressSlots(int round);
  /// False when it has opened the round's tutorial instead.
  bool PassTutorial(int round);
  void EndTutorial(GamePhase phase);
  void ShowWelcomeDecor(bool show);
  void CloseEverything();
  void ForgetRound();
  void ForgetGame();

  // stage_resets.cpp
  bool IsGreenDrop() const { return bgRight->IsActiveSelf(); }
  /// Green, red, or white before the answer is known.
  Color DropColor() const;
  void ShowOutcome(bool right);
  void HideOutcome();
  void ResetSteps(int count);
  void ResetPlates(const AnswerSet& set);
  void HideAnswerGroups();
  void ResetHoles();
  void ResetDrop();
  /// What every drop starts from: no question, no holes, no locks, no colour, nothing landed.
  void ClearStage();
  void ClearSlots();
  void OpenDecor();

  // taps.cpp
  void HandleTap(Vec2 point);
  void TapInFirstRound(Vec2 point, Ref<Node> button);
  /// True when the tap has changed the pick.
  bool TapAnswer(Vec2 point);
  void PickAnswer(int index);
  int PickedIndex() const;
  static void Punch(Ref<Node> target);

  // question.cpp
  void DrawQuestion(int answerCount, int round);
  void ShowQuestionArt();
  Routine ShowImageQuestion(bool isShow, Sprite texture2D);
  void LightStep(int index);
  std::string AnswerText(int index) const;
  Routine ShowPlates(bool textFollows);
  void RestartCountdown();
  void ShowCountdown(bool show);
  /// True when a second has gone.
  bool TickCountdown();
  void ResetQuestionRound(int answerCount, int round);

  // reveal.cpp
  Routine ShowRightAns();
  Routine RevealInFirstRound();
  Routine RevealBeforeDrop();
  bool JudgePick();
  Routine ShowVerdict(bool right);
  Routine SweepOutcome(bool right);
  Routine ShowLogoAnswer();

  // ball_drop.cpp
  Routine DropBallsAtHole(int index, int number);
  void DropBallAtEveryHole();
  void OpenGate(bool isOpen);
  void MoveGate(bool isOpen);
  void ReleaseBalls();
  void LockCell(std::span<const int> listCellIndex, int amount);
  void LockHighCells(bool lockAll);
  void LockLowCells(bool lockAll);
  void OpenAllCells();
  void LockAfterAnswer(bool right);
  void ShowLockRoll(float roll, bool locks);
  Routine AnnounceDrop(int number, bool isGreen);
  void ShowBallFx(const Node& ball, Color color);
  void ShowBallHitGroundFx(const Node& ball, Color color);
  void DropFx();

  // hole_choice.cpp
  Routine OpenHoleDialog(std::string guide, std::string soundOnArrival = {});
  void CloseHoleDialog();
  void AwaitHoles(int count);
  Routine ChooseFreeHoles(int count, float autoPlayWait);
  void HintAtHoles();
  void PickHole(int index);
  void PickFreeHole(int index);
  void PickQuestionHole(int index);

  // round_one.cpp
  Routine FirstRound();
  void SetUpFirstRoundQuestion();
  Routine AskFirstRoundQuestion();
  Routine CloseFirstRoundQuestion();

  // round_two.cpp
  Routine SecondRound();
  Routine SecondRoundQuestion() { return PlayQuestion(2); }
  Routine DebateSecondRound();
  void SetUpFreeDrop();
  void SetUpRedDrop();
  void DropRedBall(int hole);

  // round_three.cpp
  Routine ThirdRound();
  Routine ThirdRoundQuestion() { return PlayQuestion(3); }
  Routine DebateThirdRound();
  Routine ThirdDeal();
  void ChooseDeal(Ref<Node> button);
  void CloseBoard();
  void ShowWinDialog();

  // question_drop.cpp: a question of round two or three
  Routine PlayQuestion(int round);
  void SetUpQuestionDrop(int round);
  Routine ChooseQuestionHole(int round);
  Routine AskQuestion(int round);
  Routine LockAnswer();

  // bonus_offer.cpp
  Routine OfferBonus(bool fitPanel);
  void ShowBonusButtons();
  Routine CelebrateBonus();
  void BonusBall_Click(Ref<Node> button);
  /// `chosen` hears whether the bonus is taken, or nothing when its advertisement gave no reward.
  void PressBonusButton(Ref<Node> button, std::function<void(std::optional<bool>)> chosen);
  void ChooseBonus(bool bonus);

  // scoring.cpp
  void OnBallReachBottom(int index, Ref<Node> ball);
  void ScoreFirstRoundBall(int index);
  void ScoreSecondRoundFreeBall(int index);
  void ScoreThirdRoundFreeBall(int index);
  void ScoreQuestionBall(int index);
  int MoneyAt(int index) const;
  bool IsMillion(int index) const;
  void BookSlot(int index);
  /// Books the slot and shows it in the colour of the drop.
  void MarkSlot(int index, bool labelled = true);
  void ShowMillion();
  void LabelBall(int index, Sprite label);
  void CloseDrop(std::function<void()> next);
  void EndBigWin(float afterSeconds);
  void React(int index);
  void PlayAudiaunceSound(GamePhase gamePhase, int money, int addingOrSubOrNormal);

  // settlement.cpp
  void ShowMoneyOnRound();
  void Settle(bool isRight, int newTotal);
  void ShowReceipt(bool isRight, int amount);
  void CountBalance(int from, int to, float seconds);
  void ShowBalance(int amount);
  void BeginNextPhase();
  void EndRound(int round);
  /// A game played to its end, by the last red ball or by the deal.
  void CountFinishedGame();
  void ShowRoundResult(int round, int beginMoney, std::function<void()> next);

  // advertising.cpp
  /// `then` hears once, and not after the game has ended.
  Callback<bool> OnceInGame(std::function<void(bool)> then);
  void AfterInterstitial(std::function<void()> then);
  /// The advertisement that goes with a question, or the one that goes with a drop.
  void ShowQuestionAds(bool questionShows);

  /// Owns every delayed call and completion of the running game, so that its end calls them all off.
  Scope game;
  Ref<Camera> mainCam;
  Ref<kivra::PopupScreen> openDialog;
  GameDefine::BGMusicPhase currentBGMusicPhase = GameDefine::BGMusicPhase::EndGame;
  Vec2 initChooseHolePnl{0};
  Vec2 initBonusBallPnl{0};
  Vec2 initBonusButton{0};

  // The game
  bool isIngame = false;
  bool isShowingTutorial = false;
  GamePhase currentPharse = GamePhase::Welcome;
  GamePhase lastPhase = GamePhase::Welcome;
  /// Numbers the analytics events of one kind of phase.
  int phaseIdx = 1;
  double phaseTime = 0;
  int currentMoneyInGame = 0;
  // The total at the end of each round
  int firstRoundMoney = 0;
  int round1WinMoney = 0;
  int round2WinMoney = 0;
  int round3WinMoney = 0;
  /// Of rounds two and three.
  int countRightAns = 0;
  BallTally ballTally;

  // The round
  double beginRoundTime = 0;
  float timeRound = 0;
  int countQuestion = 0;
  int roundRightAns = 0;
  std::vector<int> savedSelectHoleIndex;
  /// The free holes of round three that have yet to drop their red ball.
  std::vector<int> saveThirdHoleIndex;
  /// Round three's red drop has been announced.
  bool ballRedDrop = false;

  // The question
  static constexpr std::array answerLetter{"A", "B", "C", "D"};
  /// Every question is asked on the two plates.
  const AnswerSet& Plates() const { return answerSets.front(); }
  GameDefine::QuizCategory quizCategory = GameDefine::QuizCategory::General;
  std::vector<std::string> answers;
  int currentRightAnswer = kNone;
  /// Empty for a question in words alone.
  Sprite questionPicture;
  Sprite imgAns;
  Routine pictureOpening;
  Ref<Image> lastPickAnswer;
  Ref<AnswerBoard> lastPickBoard;
  /// The seconds left.
  float eslapedTime = 0;
  double timePoint = 0;

  // The choice of balls and holes
  /// The bonus has been taken or declined; in round one, an answer has been picked.
  bool hasSelectBonus = false;
  bool selectBonusBall = false;
  /// A tap on a bonus button has yet to take effect.
  bool isClickedBtn = false;
  /// Taps on holes count only while this is above 0.
  int holesToPick = 0;
  Tween dialogMusic;
  std::vector<Ref<Node>> pickedHole;
  int lastDropIndex = kNone;

  // The drop
  std::vector<Ref<Ball>> saveBallDrop;
  bool isBallDropingRound1 = false;
  bool hasBallTouchDown = false;
  int countDropBall = 0;
  int targetDropBall = 0;
  /// The sum of the slots hit, whether it is won or lost.
  int totalMoneyInRound = 0;
  std::vector<int> listMoneyIndexInRound;
  std::vector<int> saveStatusMaskIndex;

  // The audience
  int soundPiority = 0;
  int lastSoundPiority = kNone;
  double soundTimePoint = 0;

  // The next of each pool
  int currentPoolIndex = 0;
  int poolFxCount = 0;
  int poolFxGround = 0;
};
