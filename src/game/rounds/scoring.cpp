/*
 * Scores each ball that reaches a slot. The landing handler counts the ball and hands it to the
 * scorer for the current phase, which books the money, marks the slot and lets the audience react.
 * When a drop is complete, the scorer leads on to the right answer or to the money popup. The
 * scorers share the ball count, the running total and the list of hit slots, which have to be back
 * at zero before a new drop.
 */
#include "game/rounds/colors.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"

using namespace RoundRules;

namespace {

constexpr int kFirstRoundBalls = 3;
constexpr float kSweepSeconds = 1.5f;
constexpr float kDropFxDelay = 0.5f;

}  // namespace

void GameManager::OnBallReachBottom(int index, Ref<Node> ball) {
  if (isShowingTutorial) return;
  if (const Ref<BallRescue> rescue = ball ? ball->Get<BallRescue>() : nullptr) rescue->StopWatching();
  PlayOneShot("BallReachBottom");
  saveStatusMaskIndex.push_back(index);
  // Counted before the scorers run, because they compare the count with the expected number and
  // `LabelBall` takes it as the ball's number, starting from 1.
  ++countDropBall;

  switch (currentPharse) {
    case GamePhase::FIRSTROUND_QUESTION: return ScoreFirstRoundBall(index);
    case GamePhase::SECONDROUND_GREENDROP:
    case GamePhase::SECONDROUND_REDDROP: return ScoreSecondRoundFreeBall(index);
    case GamePhase::THIRDROUND_GREENDROP:
    case GamePhase::THIRDROUND_REDDROP: return ScoreThirdRoundFreeBall(index);
    case GamePhase::SECONDROUND_QUESTION:
    case GamePhase::THIRDROUND_QUESTION: return ScoreQuestionBall(index);
    default: return;
  }
}

void GameManager::ScoreFirstRoundBall(int index) {
  if (lastPickAnswer) {
    Plates().txtAnswers[PickedIndex()]->SetLock();
    // The opposite plate is found by mirroring the index: with two answers, a pick of 0 fades
    // plate 1.
    Plates().txtAnswers[kAnswerCount - 1 - PickedIndex()]->FadeOut(1);
  }
  // `BookSlot` sets the flag just below, so only the first ball of a drop gets a spoken line.
  // Swapping the two would silence it.
  if (!hasBallTouchDown) Say(lastPickAnswer ? "Your answer is locked in." : "Too late to answer now.");
  BookSlot(index);
  PlayAudiaunceSound(currentPharse, MoneyAt(index), 1);
  slots[index]->RevealText(RoundColors::kWhite, RoundColors::kWhite.WithAlpha(0));
  slots[index]->PopText();
  LabelBall(index, normalDropMoneyMask);
  if (countDropBall == kFirstRoundBalls) ShowRightAns();
}

void GameManager::ScoreSecondRoundFreeBall(int index) {
  MarkSlot(index, /*labelled=*/currentMode == Mode::iq85);
  React(index);
  // Earlier balls stop here; only the one that completes the count closes the drop.
  if (countDropBall != SecondRoundFreeBalls(currentMode)) return;
  // Starts the mask from closed, so that the move to open in `CloseDrop` has the whole way to
  // sweep.
  maskBG->Set(kMaskClosed);
  CloseDrop([this] { IsGreenDrop() ? ShowMoneyOnRound() : AfterInterstitial([this] { ShowMoneyOnRound(); }); });
}

// Does not check the ball count, so each landing closes the drop. This relies on one ball falling
// at a time in these phases.
void GameManager::ScoreThirdRoundFreeBall(int index) {
  MarkSlot(index);
  React(index);
  if (IsGreenDrop() && IsMillion(index)) {
    bigWinFx->SetActive(true);
    CloseDrop([this] { EndBigWin(0.5f); });
  } else {
    if (!IsGreenDrop()) maskBG->Set(kMaskClosed);
    CloseDrop([this] { ShowMoneyOnRound(); });
  }
}

void GameManager::ScoreQuestionBall(int index) {
  MarkSlot(index);
  if (!IsMillion(index)) React(index);
  if (countDropBall != targetDropBall) return;

  answerQuestion->SetActive(false);
  if (!IsMillion(index)) {
    ShowMoneyOnRound();
  } else if (IsGreenDrop()) {
    PlayOneShot("Win1Million");
    bigWinFx->SetActive(true);
    EndBigWin(2);
  } else {
    React(index);
    After(1.5f, [this] { ShowMoneyOnRound(); });
  }
}

int GameManager::MoneyAt(int index) const { return SlotMoneyIn(RoundOf(currentPharse))[index]; }

// The round matters as much as the slot, since the same index pays an ordinary amount in the
// earlier rounds.
bool GameManager::IsMillion(int index) const { return index == kMillionSlot && RoundOf(currentPharse) == kLastRound; }

void GameManager::BookSlot(int index) {
  hasBallTouchDown = true;
  totalMoneyInRound += MoneyAt(index);
  listMoneyIndexInRound.push_back(index);
  ++ballTally.scored;
  slots[index]->dropBottomMask->node->SetActive(true);
  slots[index]->sparks->Play();
}

void GameManager::MarkSlot(int index, bool labelled) {
  BookSlot(index);
  slots[index]->RaiseStatus(IsGreenDrop() ? statusGreenMask : statusRedMask);
  if (IsMillion(index)) {
    ShowMillion();
  } else {
    slots[index]->RevealText(Color::Black(), RoundColors::kWhite);
    slots[index]->PopText();
  }
  if (labelled) LabelBall(index, IsGreenDrop() ? dropMoneyGreenMask : dropMoneyRedMask);
}

void GameManager::ShowMillion() {
  // In the question phase the label goes from white to black, in the free drops from black to
  // white.
  const bool darkens = currentPharse == GamePhase::THIRDROUND_QUESTION;
  const Ref<Node> label = txtMillion->node->SetActive(true);
  txtMillion->color = darkens ? RoundColors::kWhite : Color::Black();
  Tween::Tint(txtMillion, darkens ? Color::Black() : RoundColors::kWhite, 0.5f);
  Tween::Sequence(label).Append(Tween::Scale(label, 0.7f, 0.25f)).Append(Tween::Scale(label, kMillionScale, 0.25f));
}

void GameManager::LabelBall(int index, Sprite label) {
  // Balls beyond the available labels go without one: with five labels, the sixth ball returns
  // here.
  if (countDropBall > std::ssize(moneyDropMask)) return;
  Image& mask = *moneyDropMask[countDropBall - 1];
  mask.sprite = std::move(label);
  mask.node->GetInChildren<Text>(Inactive::Include)->SetText(std::string(SlotTextsIn(RoundOf(currentPharse))[index]));
  Tween::Scale(mask.node->SetActive(true).SetScale(0), 1, 0.3f).Ease(Ease::OutBack);
}

void GameManager::CloseDrop(std::function<void()> next) {
  // `next` waits for the end of the sweep at 1.5 seconds, while the drop effect starts at 0.5, so
  // the effect has a second before the game moves on.
  maskBG->MoveTo(kMaskOpen, kSweepSeconds).OnComplete(game, std::move(next));
  After(kDropFxDelay, [this] { DropFx(); });
}

void GameManager::EndBigWin(float afterSeconds) {
  After(afterSeconds, [this] {
    bigWinFx->SetActive(false);
    ShowMoneyOnRound();
  });
}

void GameManager::React(int index) { PlayAudiaunceSound(currentPharse, MoneyAt(index), IsGreenDrop() ? 1 : -1); }

void GameManager::PlayAudiaunceSound(GamePhase gamePhase, int money, int addingOrSubOrNormal) {
  // The time point is renewed on each call, even one that ends up silent, so this measures the gap
  // since the last request and not since the last sound.
  const double quietFor = Time::Now() - std::exchange(soundTimePoint, Time::Now());
  if (std::abs(addingOrSubOrNormal) > 1) return;
  const Reaction reaction = ReactionTo(gamePhase, money, addingOrSubOrNormal >= 0);
  soundPiority = reaction.priority;
  if (IsDrownedOut(soundPiority, lastSoundPiority, quietFor)) return;
  // Reached only when a sound does play, so a drowned-out one does not change what later ones are
  // compared with.
  lastSoundPiority = soundPiority;
  reaction.takes > 0 ? PlayOneOf(reaction.sound, reaction.takes) : PlayOneShot(reaction.sound);
}
