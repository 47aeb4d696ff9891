/*
 * Takes the player's choice from the first tap to the handover of its result. The same selection
 * event first picks cases and then, once they stand in front, opens them; its handler is
 * disconnected between the two. Opening leads, directly or by way of the golden case, to
 * OnCaseOpenAnimationDone, which launches each case's balls towards a holder. Green and red balls
 * report back by separate paths, and either may call Finish, which raises the result only once and
 * hides the popup.
 */
#include "boardmode/cases/choose_case_popup.h"
#include "boardmode/cases/motion.h"
#include "boardmode/cases/rules/golden_case.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/widgets/safe_area_position.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "engine/render/screen.h"
#include "engine/text/strings.h"
#include "game/shell/data/tracking_data.h"
#include "game/shell/data/user_property.h"

namespace Brevano {
namespace {

/// Between two shakes of the cases that wait to be chosen.
constexpr float waitTime = 3;
constexpr float kClearBoardSeconds = 1;
constexpr float kMoveSeconds = 0.5f;
constexpr float kChosenScale = 1.4f;
constexpr float kShrinkForCompany = 0.1f;
constexpr float kHolderScale = 1.8f;
constexpr float kHolderShowSeconds = 0.2f;

// As shares of the screen's height
constexpr float kChosenHeight = 0.65f;
constexpr float kJackpotTooltipHeight = 0.8f;

constexpr Vec2 kGoldenSpot{0, 3};
constexpr const char* kJackpotText =
    "JACKPOT!!!\nYou've hit the ULTRA - RARE GOLDEN CASE with x5 balls!\nLet's make the TORVANE!!!";

/// The share of the screen's width at which one of `count` things stands when they are spread evenly.
float SpreadX(int index, std::size_t count) { return (index + 1.f) / (count + 1); }

Vec2 ViewportToWorld(Vec2 viewport) { return Camera::Main().ScreenToWorld(Screen::Size() * viewport); }

BallArc DrawArc(const UIBallEffect& ball) {
  // A radius of 30 gives a margin of 34.5; one of 10 is raised to 12 and one of 50 is held at 48.
  const float screenMargin = std::clamp(ball.GetBallScreenRadius() * 1.15f, 12.f, 48.f);
  return DrawCloseArc(ball.node->WorldPosition(), screenMargin);
}

}  // namespace

void ChooseCasePopup::OpenChoice(bool animateButtons) {
  isWaitingCaseChooseDone = true;
  for (const Ref<UICase>& valiCase : valiCases) {
    // With the booster for two cases, the first pick may already be made and must not be picked
    // again after a shuffle.
    valiCase->SetSelectableCase(!IsChosen(valiCase));
    valiCase->DoShakeCase(false);
  }
  // A shuffle has taken the highlights off.
  for (const Ref<UICase>& firstOfTwo : chosenValis) firstOfTwo->AnimateChooseCase();
  if (isUsingBoosterHighestCase) HighlightHighestCase();
  ShowBoosterButtons(true, animateButtons);
}

void ChooseCasePopup::CloseChoice() {
  isWaitingCaseChooseDone = false;
  for (const Ref<UICase>& valiCase : valiCases) valiCase->SetSelectableCase(false);
  ShowBoosterButtons(false, /*doAnim=*/false);
}

void ChooseCasePopup::ShakeWaitingCases() {
  curTime += Time::Delta();
  if (curTime < waitTime) return;
  curTime = 0;
  for (const Ref<UICase>& valiCase : valiCases) valiCase->DoShakeCase(false);
}

bool ChooseCasePopup::IsChosen(const Ref<UICase>& valiCase) const {
  return std::ranges::find(chosenValis, valiCase) != chosenValis.end();
}

void ChooseCasePopup::OnCaseSelected(UICase& valiCase) {
  chosenValis.emplace_back(valiCase);
  // The booster for two cases keeps the choice open after the first pick: the event stays
  // connected and that case no longer takes taps.
  if (isUsingBoosterChooseCase && chosenValis.size() == 1) {
    valiCase.SetSelectableCase(false);
    valiCase.AnimateChooseCase();
    return;
  }
  gameEventSO->OnCaseSelected.Disconnect(listening);
  CloseChoice();
  PresentChoice();
}

Routine ChooseCasePopup::PresentChoice() {
  currentText->SetActive(false);
  FadeHostIn(kClearBoardSeconds);
  for (const Ref<UICase>& valiCase : valiCases) {
    if (IsChosen(valiCase)) {
      // The chosen cases move to another parent because the cases' container is switched off
      // below.
      valiCase->node->SetParent(selectedCaseContainer);
      valiCase->AnimateChooseCase();
    } else {
      valiCase->DoFadeCase(false, kClearBoardSeconds);
    }
  }
  co_await Interval(kClearBoardSeconds);
  caseContainer->SetActive(false);

  const Tween moves = Listed(Tween::Sequence(this));
  for (int i = 0; i < std::ssize(chosenValis); ++i) moves.Join(MoveToFront(i));
  co_await moves;

  InviteToOpen(chosenValis);
  gameEventSO->OnCaseSelected.Connect(listening, [this](UICase&) { OnChosenCaseClick(); });
}

Tween ChooseCasePopup::MoveToFront(int chosenIndex) {
  UICase& chosen = *chosenValis[chosenIndex];
  const std::size_t count = chosenValis.size();
  // Two cases stand at a third and two thirds of the width; at a case size of 1 each ends at scale
  // 1.4 - 0.1 = 1.3.
  const Vec2 target =
      count == 1 ? selectedCasePos->WorldPosition() : ViewportToWorld({SpreadX(chosenIndex, count), kChosenHeight});
  const float scale = GetCaseSize() * kChosenScale - kShrinkForCompany * (count - 1);
  chosen.HighlightCase(false);
  return Tween::Sequence(this)
      .Join(Smooth(Tween::Move(chosen.node, target, kMoveSeconds)))
      .Join(Smooth(Tween::Scale(chosen.node, scale, kMoveSeconds)));
}

void ChooseCasePopup::OnChosenCaseClick() {
  gameEventSO->OnCaseSelected.Disconnect(listening);
  StopInviting();
  isGoldenCase = DrawGolden();
  for (const Ref<UICase>& chosen : chosenValis) {
    chosen->SetSelectableCase(false);
    chosen->OpenCase(true);
  }

  // A single case goes on when its own opening event comes. Several share one fixed delay, so
  // their balls start together. A golden one first closes again.
  if (isGoldenCase) {
    TurnGolden(chosenValis.front());
  } else if (chosenValis.size() == 1) {
    ListenForOpening();
  } else {
    Tween::DelayedCall(listening, 1.5f, [this] { OnCaseOpenAnimationDone(); });
  }
}

bool ChooseCasePopup::DrawGolden() {
  const GoldenLuck luck{UserProperty::goldenCaseRatio(), UserProperty::DropBallPlayCount(),
                        UserProperty::DropBallNextSpecialGolden()};
  const bool isSingleGreen = chosenValis.size() == 1 && chosenValis.front()->IsGreen;
  const GoldenDraw draw = DrawGoldenCase(*gameConfigSO, luck, setup.round, isSingleGreen);
  // Both values are stored whether or not the draw wins, since the next draw reads them.
  UserProperty::goldenCaseRatio.Set(draw.luckAfter.goldenCaseRatio);
  UserProperty::DropBallNextSpecialGolden.Set(draw.luckAfter.nextSpecialGolden);
  return draw.isGolden;
}

Routine ChooseCasePopup::TurnGolden(Ref<UICase> chosen) {
  co_await GameSeconds(1.5);
  chosen->CloseCase();
  co_await GameSeconds(2);

  // Connecting only now keeps the first opening, before the case closed, from releasing the balls.
  ListenForOpening();
  ShowGoldenCaseJackpotTooltip();
  Tween::Move(chosen->node, kGoldenSpot, kMoveSeconds);
  goldenContainerImage->SetActive(true).alpha = 0;
  co_await Smooth(Tween::Fade(goldenContainerImage, 1, kMoveSeconds));
  co_await chosen->DoGoldenCaseAnimation();
}

void ChooseCasePopup::ShowGoldenCaseJackpotTooltip() {
  const Vec2 aboveTheCase = ViewportToWorld({0.5f, kJackpotTooltipHeight});
  UITutorialTooltip::Ins()->ShowTooltip(kJackpotText, {.spawnPosition = aboveTheCase, .tapToContinue = false});
}

void ChooseCasePopup::ListenForOpening() {
  gameEventSO->OnCaseOpenAnimationDone.Connect(listening, [this] { OnCaseOpenAnimationDone(); });
}

void ChooseCasePopup::OnCaseOpenAnimationDone() {
  gameEventSO->OnCaseOpenAnimationDone.Disconnect(listening);
  // Greens come first, which IsOneColoured needs: it compares only the two ends of the list.
  std::ranges::stable_partition(chosenValis, [](const Ref<UICase>& chosen) { return chosen->IsGreen; });

  const bool isMixed = !IsOneColoured();
  for (int i = 0; i < std::ssize(chosenValis); ++i) {
    const Ref<UICase> chosen = chosenValis[i];
    // Only the reds of a mixed choice use the second holder. Cases of one colour share the first,
    // and their counts add up there.
    const auto holder = isMixed && !chosen->IsGreen ? holders.additionalBallCountIngame : holders.ballCountIngame;
    holder->OnBallCountChanged(chosen->IsGreen, 0);
    SafeAreaPositionUtility::PlaceHolderAtTop(*holder->node, isMixed ? SpreadX(i, chosenValis.size()) : 0.5f);
    holder->DoShow(true, kHolderShowSeconds, kHolderScale);
    OnAnimBallDrop(chosen, holder);
  }

  if (ChosenBalls(/*green=*/false) > 0) return PlaySfx("Add_little_Money");
  PlaySfx("Clap_hands");
  PlaySfx("Add_much_Money_3");
}

Routine ChooseCasePopup::OnAnimBallDrop(Ref<UICase> chosenVali, Ref<BallCountIngame> holder) {
  // The balls wait until the holder has had time to show; by then the calling loop has set every
  // holder in use to 0.
  co_await GameSeconds(kHolderShowSeconds);
  // The resting scale is taken before any ball leaves, so a squash returns to it and not to a
  // half-squashed size; a ball that leaves during a squash starts no second one.
  const auto squashCase = [this, box = Ref<Node>(chosenVali->node), rest = chosenVali->node->Scale()] {
    if (!scaleSeq.IsActive()) scaleSeq = Squash(*box, rest, 0.95f, 0.08f, 0.02f);
  };
  co_await Listed(pickup->Launch({.valiCase = chosenVali,
                                  .holder = holder,
                                  .holderScale = kHolderScale,
                                  .drawArc = DrawArc,
                                  .onBallLeft = {this, squashCase},
                                  .onGathered = {this, &ChooseCasePopup::OnGreenBallsGathered}}));
  // Red balls have arrived when the launch ends. Green ones have merely landed by then and report
  // through onGathered.
  if (!chosenVali->IsGreen) OnRedBallsDelivered(chosenVali->BallCount());
}

bool ChooseCasePopup::IsOneColoured() const { return chosenValis.front()->IsGreen == chosenValis.back()->IsGreen; }

int ChooseCasePopup::ChosenBalls(bool green) const {
  int balls = 0;
  for (const Ref<UICase>& chosen : chosenValis) balls += chosen->IsGreen == green ? chosen->BallCount() : 0;
  return balls;
}

void ChooseCasePopup::OnGreenBallsGathered() {
  const int green = ChosenBalls(/*green=*/true);
  const int red = ChosenBalls(/*green=*/false);
  // remainRedBall counts the reds already delivered. Without reds both sides are 0 and the pickup
  // finishes here; otherwise it does so only if all the reds came first.
  if (remainRedBall == red) Finish();
  TrackPickup(IsOneColoured() ? Format("green:{}", green) : Format("green: {} | red: {}", green, red));
}

void ChooseCasePopup::OnRedBallsDelivered(int count) {
  remainRedBall += count;
  // With red cases of 3 and 4 balls, the first call stops at 3 and the second, at 7, goes on.
  if (remainRedBall != ChosenBalls(/*green=*/false)) return;
  // Green balls that are still in the air do not hold the board open. The choice counts them all the same.
  if (pickup->WaitingCount() == 0) Finish();
  TrackPickup(Format("red:{}", remainRedBall));
}

void ChooseCasePopup::TrackPickup(const std::string& ballInfo) const {
  TrackingData::Ins()->UserTrackingTorvaneSwapBall(std::to_string(setup.round - 1), ballInfo, isGoldenCase,
                                                   Strings::Join(usedBoosterThisRound, ", "));
}

Routine ChooseCasePopup::Finish() {
  // Reds delivered while greens are still in the air finish the choice, and those greens call this
  // again once gathered.
  if (std::exchange(chooseCaseDoneInvoked, true)) co_return;
  co_await UnscaledSeconds(0.5);
  OnChooseCaseDone.Raise({ContentsOf(chosenValis), ContentsOf(valiCases), setup.canUseBooster});
  Hide();
}

}  // namespace Brevano
