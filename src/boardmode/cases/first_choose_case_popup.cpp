/*
 * Runs the opening of a game: a welcome text, a single case that drops in, a tap, and balls that
 * fly out to be gathered. Welcome starts at once or, while a black transition is showing, on
 * OnFirstTimePlayingStart. The tap opens the case, OnCaseOpenAnimationDone launches the balls, and
 * the pickup calls Finish when they are gathered. The landings of earlier arcs are remembered so
 * that later balls can keep their distance.
 */
#include "boardmode/cases/first_choose_case_popup.h"

#include "boardmode/cases/motion.h"
#include "boardmode/popups/black_transition_popup.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/widgets/safe_area_position.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "engine/render/screen.h"
#include "game/shell/data/user_property.h"

namespace Brevano {
namespace {

constexpr float kWelcomeSeconds = 2.8f;
constexpr float kPixelsAboveScreen = 300;
constexpr float kHolderScale = 2;
constexpr float kLeastLandingDistance = 0.2f;

bool IsFadePending() {
  // There may be no transition popup at all, which counts as no fade.
  const Ref<BlackTransitionPopup> fade = BlackTransitionPopup::Existing();
  return fade && fade->IsShowing();
}

}  // namespace

Ref<FirstChooseCasePopup> FirstChooseCasePopup::Show(int ballCount, BallHolders holders) {
  return ShowWithParams<FirstChooseCasePopup>(kPopupName, {ballCount, holders});
}

void FirstChooseCasePopup::SetParams(const kivra::Params& params) {
  ballCount = kivra::ParamAt<int>(params, 0);
  holders = kivra::ParamAt<BallHolders>(params, 1);
}

void FirstChooseCasePopup::OnShow() {
  CasePopup::OnShow();
  isFirstTimePlaying = UserProperty::IsFirstTimePlayingDropBall() == 0;
  pickup->showsHand = false;
  welcomeText->SetActive(false);
  valiCase->node->SetActive(false);
  valiCase->Setup(-1, ballCount, /*isGreen=*/true, /*isSetupSize=*/false);

  gameEventSO->OnCaseSelected.Connect(listening, [this](UICase&) { OnCaseSelected(); });
  gameEventSO->OnCaseOpenAnimationDone.Connect(listening, [this] { LaunchBalls(); });
  // Waiting for the event keeps the welcome from playing while the transition still covers the
  // screen.
  if (IsFadePending()) {
    gameEventSO->OnFirstTimePlayingStart.Connect(listening, [this] { Welcome(); });
  } else {
    Welcome();
  }
}

void FirstChooseCasePopup::OnHide() {
  CasePopup::OnHide();
  UITutorialTooltip::Ins()->HideTooltip();
}

Routine FirstChooseCasePopup::Welcome() {
  // The welcome plays once. When OnShow calls it directly there is no such handler, and the
  // routine goes on in the same way.
  gameEventSO->OnFirstTimePlayingStart.Disconnect(listening);
  PlaySfx("RoundTranstion");
  PlaySfx("Common");
  welcomeText->SetActive(true);
  co_await UnscaledSeconds(kWelcomeSeconds);

  welcomeText->SetActive(false);
  // Not awaited, so the holder and the host appear while the case is coming in. Only the case
  // holds back the invitation, which must not begin before it is at rest.
  ShowHolder();
  FadeHostIn(0.5f);
  co_await BringCaseIn();

  InviteToOpen({valiCase});
  UITutorialTooltip::Ins()->ShowTooltip("Now let’s open the starting case to see what’s inside.",
                                        {.spawnPosition = Vec2(0)});
}

Routine FirstChooseCasePopup::ShowHolder() {
  const Ref<BallCountIngame> holder = holders.ballCountIngame;
  holder->OnBallCountChanged(/*green=*/true, 0);
  co_await UnscaledSeconds(0.1);
  SafeAreaPositionUtility::PlaceHolderAtTop(*holder->node);
  holder->DoShow(true, 0.2f, kHolderScale);
}

Routine FirstChooseCasePopup::BringCaseIn() {
  const Ref<Node> box = valiCase->node;
  // The resting place has to be read before the case is moved. It keeps its own x and takes only
  // its height from the point above the screen, so it drops straight down.
  const Vec2 rest = box->WorldPosition();
  const Vec2 aboveScreen = Camera::Main().ScreenToWorld({0, Screen::Size().y + kPixelsAboveScreen});
  box->SetActive(true).SetWorldPosition({rest.x, aboveScreen.y});
  co_await GameSeconds(0.5);
  co_await Smooth(Tween::Move(box, rest, 0.8f));
  co_await GameSeconds(0.5);
}

void FirstChooseCasePopup::OnCaseSelected() {
  // The hand and the sound end first, then the case stops taking taps, so a second tap cannot open
  // it again.
  StopInviting();
  valiCase->SetSelectableCase(false);
  valiCase->OpenCase(true);
  PlaySfx("ballHit1");
}

Routine FirstChooseCasePopup::LaunchBalls() {
  PlaySfx("Clap_hands");
  PlaySfx("Add_much_Money_3");
  // Read once, before any ball leaves. A squash lasts 0.3 seconds and the next ball may leave
  // during it; reading the scale then would take a half-squashed size for the resting one, and the
  // case would shrink step by step.
  const Vec2 caseScale = valiCase->node->Scale();
  co_await pickup->Launch({.valiCase = valiCase,
                           .holder = holders.ballCountIngame,
                           .holderScale = kHolderScale,
                           .drawArc = [this](const UIBallEffect& ball) { return DrawArc(ball); },
                           .onBallLeft = {this,
                                          [this, caseScale] {
                                            Squash(*valiCase->node, caseScale, 0.95f, 0.1f, 0.1f, /*holdSeconds=*/0.1f);
                                          }},
                           .onGathered = {this, &FirstChooseCasePopup::Finish}});

  pickup->showsHand = true;
  if (!isFirstTimePlaying) co_return;
  Log::Info("Pending: {}", pickup->WaitingCount());
  // The hint is for a player who has not begun. With 10 balls launched and 9 still waiting, one
  // has been taken and the hint is left out.
  if (pickup->WaitingCount() < ballCount) co_return;
  UITutorialTooltip::Ins()->ShowTooltip("Now collect all the green ball",
                                        {.spawnPosition = Vec2(0), .showInstant = true});
}

BallArc FirstChooseCasePopup::DrawArc(const UIBallEffect& ball) {
  constexpr float kNoSize = 0.0001f;
  const Node& image = *ball.BallImage().node;
  const Vec2 shown = image.Size() * glm::abs(image.WorldScale());
  // At scale 0, as a ball starts, the picture's unscaled size stands in.
  const Vec2 size = std::max(shown.x, shown.y) / 2 > kNoSize ? shown : image.Size();
  // Half the longer side serves as the radius, and 5% is added as a gap. A picture 0.4 by 0.3 has
  // radius 0.2 and asks for 0.21; one of 0.2 by 0.2 would ask for 0.105 and gets the least
  // distance of 0.2.
  const float radius = std::max(size.x, size.y) / 2;
  const BallArc arc =
      DrawWideArc(ball.node->WorldPosition(), landings, std::max(radius * 1.05f, kLeastLandingDistance));
  // Added after the draw, so a ball is compared with the earlier ones and not with itself.
  landings.push_back(arc.landing);
  return arc;
}

Routine FirstChooseCasePopup::Finish() {
  co_await UnscaledSeconds(0.5);
  onChooseCaseDone.Raise(-1);
  Hide();
}

}  // namespace Brevano
