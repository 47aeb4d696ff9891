/*
 * Plays the case board from its entrance to the moment the player may choose: cases arrive, open
 * one by one, close, trade places and wait. The stages are routines chained partly by await and
 * partly by events, with OnShowCaseDone starting the swaps and OnSwapCaseDone opening the choice.
 * Each case carries its slot number in Index, and positions are computed from that number, so a
 * swap is an exchange of numbers followed by a movement. Tweens passed through Listed share one
 * scope, which lets an app-open advertisement pause and resume them together.
 */
#include "boardmode/cases/choose_case_popup.h"

#include "ads/ads.h"
#include "boardmode/cases/motion.h"
#include "boardmode/cases/rules/swap_plan.h"
#include "boardmode/sound/sound_manager.h"
#include "boardmode/widgets/safe_area_position.h"
#include "core/pools/pool_system.h"
#include "engine/render/screen.h"
#include "game/shell/data/user_property.h"

namespace Brevano {
namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kSwapJumpHeight = 1;

// An additional case waits off the left edge, then shows itself in the middle, enlarged.
constexpr float kWaitingGap = 200;
constexpr float kNewcomerScale = 2;
constexpr float kNewcomerShowSeconds = 1.5f;

/// How far from its parent's middle a node is just out of sight.
float OffScreenX(const Node& node, float screenWidth) { return (screenWidth + node.Size().x * node.Scale().x) / 2; }

}  // namespace

Ref<ChooseCasePopup> ChooseCasePopup::Show(CaseBoardSetup setup, BallHolders holders) {
  return ShowWithParamsAndMethod<ChooseCasePopup>(kPopupName, kivra::PopupShowMethod::NO_QUEUE, {setup, holders});
}

void ChooseCasePopup::SetParams(const kivra::Params& params) {
  setup = kivra::ParamAt<CaseBoardSetup>(params, 0);
  holders = kivra::ParamAt<BallHolders>(params, 1);
}

void ChooseCasePopup::OnShow() {
  CasePopup::OnShow();
  gameEventSO->OnShowCaseDone.Connect(listening, [this] { OnShowCaseDone(); });
  gameEventSO->OnSwapCaseDone.Connect(listening, [this] { OnSwapCaseDone(); });
  gameEventSO->OnCaseSelected.Connect(listening, [this](UICase& valiCase) { OnCaseSelected(valiCase); });
  gameEventSO->UseBoosterChooseCase.Connect(listening, [this] { OnUseBoosterChooseCase(); });
  gameEventSO->UseBoosterHighestCase.Connect(listening, [this] { OnUseBoosterHighestCase(); });

  ShowBoosterButtons(false, /*doAnim=*/false);
  UpdateCaseContainerHeight();
  SafeAreaPositionUtility::PlaceHolderAtTop(*holders.ballCountIngame->node);
  holders.ballCountIngame->DoShow(false);
  PlaySfx("Time_Thinking");
  PlaySfx("waitForAnswer");
  BringCasesOn();
}

void ChooseCasePopup::OnWillHide() {
  CasePopup::OnWillHide();
  // With the choice closed, OnFrame stops shaking the cases and CanUse refuses the boosters.
  isWaitingCaseChooseDone = false;
  listSeq.Reset();
}

void ChooseCasePopup::OnFrame() {
  PauseForAppOpenAd();
  if (isPaused || !isWaitingCaseChooseDone) return;
  ShakeWaitingCases();
  ShuffleOnCheatKey();
}

void ChooseCasePopup::PauseForAppOpenAd() {
  // The exchange stores the new state and hands back the old one, so the tweens are resumed just
  // once, on the first frame after the advertisement has gone.
  const bool wasPaused = std::exchange(isPaused, kivra::ads::Ads::IsShowing(kivra::ads::AdsType::APP_OPEN));
  pickup->SetEnabled(!isPaused);
  // On every frame, because a wait in unscaled time may end behind the advertisement and start the next movement.
  if (isPaused) Tween::PauseAll(listSeq);
  if (wasPaused && !isPaused) Tween::PlayAll(listSeq);
}

CaseContents ChooseCasePopup::ContentsOf(const Cases& cases) {
  CaseContents contents;
  for (const Ref<UICase>& valiCase : cases) contents.push_back(valiCase->Content());
  return contents;
}

float ChooseCasePopup::GetCaseContainerWidth() const {
  const float width = caseContainer->Size().x;
  // A container without a width of its own is measured as the whole screen, so the layout is not
  // worked out for a width of zero.
  return width > 0 ? width : Screen::Size().x;
}

// The additional cases are counted before they arrive, so the slots are final from the start and
// the first cases need not move to make room.
void ChooseCasePopup::UpdateCaseContainerHeight() {
  const auto caseCount = static_cast<int>(setup.valis.size() + setup.additionalValis.size());
  layout = CaseLayout(*gameConfigSO, GetCaseContainerWidth(), caseCount);
  const float height = caseContainerTopPadding + layout.Height() + caseContainerBottomPadding;
  caseContainer->SetSize({caseContainer->Size().x, height});
}

Vec2 ChooseCasePopup::GetCasePosition(int index) const {
  const auto hasIndex = [index](const CaseContent& content) { return content.Index == index; };
  const bool isOnBoard =
      std::ranges::any_of(setup.valis, hasIndex) || std::ranges::any_of(setup.additionalValis, hasIndex);
  // Unequal paddings push the rows away from the larger one by half the difference. With 100 at
  // the bottom and 60 at the top, the rows move up by 20; with equal paddings they stay centred.
  const float caseRowsVerticalOffset = (caseContainerBottomPadding - caseContainerTopPadding) / 2;
  // An index that belongs to no case of the setup gets the place of slot 0.
  return layout.PositionOf(isOnBoard ? index : 0) + Vec2(0, caseRowsVerticalOffset);
}

UICase& ChooseCasePopup::GetValiCase(const CaseContent& content) {
  // A case goes with the popup and never returns to the pool, so spare ones would be wasted.
  const auto valiCase = kivra::PoolSystem::RequireObject<UICase>(gameConfigSO->valiCasePrefab, /*preloadCount=*/1);
  valiCase->node->SetParent(caseContainer, /*keepWorld=*/false);
  valiCase->Setup(content.Index, content.ballCount, content.isGreen, /*isSetupSize=*/true, GetCaseSize());
  return *valiCases.emplace_back(valiCase);
}

void ChooseCasePopup::PutCasesOnTheirSlots() {
  for (const Ref<UICase>& valiCase : valiCases) valiCase->node->SetPosition(GetCasePosition(valiCase->Index));
}

// Puts the top row first and each row from left to right, because OpenOneByOne follows the order
// of the vector. Places (-50, 0), (50, 0) and (0, 100) get the keys (0, -50), (0, 50) and (-100,
// 0), so the case at (0, 100) opens first.
void ChooseCasePopup::SortCasesForReading() {
  std::ranges::stable_sort(valiCases, {}, [this](const Ref<UICase>& valiCase) {
    const Vec2 place = GetCasePosition(valiCase->Index);
    return std::pair(-place.y, place.x);
  });
}

Routine ChooseCasePopup::AnimateTextIn(Ref<Node> text) {
  const float width = node->Size().x;
  // The old banner leaves to the right before the new one enters from the left. For a popup 1080
  // wide and an unscaled banner 600 wide, the two ends of the slide are 840 and -840. A banner
  // that is already current skips the exit and slides in again.
  if (currentText && currentText != text) {
    co_await Listed(Smooth(Tween::LocalMoveX(currentText, OffScreenX(*currentText, width), kSlideSeconds)));
    currentText->SetActive(false);
  }
  currentText = text;
  text->SetActive(true).SetX(-OffScreenX(*text, width));
  co_await Listed(Smooth(Tween::LocalMoveX(text, 0, kSlideSeconds)));
  co_await Interval(0.5f);
}

Routine ChooseCasePopup::BringCasesOn() {
  co_await UnscaledSeconds(0.5);
  if (setup.additionalValis.empty()) {
    co_await AnimateTextIn(bringCaseOnText);
    InitValiCases();
    co_await ShowCase(0.5f);
  } else {
    // Here the first cases come before the banner, so the newcomers join a board that is already
    // filled.
    InitValiCases();
    co_await AnimateTextIn(bringCaseOnText);
    co_await ShowAdditionalValiCases();
    co_await ShowCase(0.3f);
  }
}

void ChooseCasePopup::InitValiCases() {
  PlaySfx("Ball_appear");
  for (const CaseContent& content : setup.valis) GetValiCase(content);
  PutCasesOnTheirSlots();
}

Routine ChooseCasePopup::ShowAdditionalValiCases() {
  co_await Interval(1);
  for (const CaseContent& content : setup.additionalValis) {
    const Ref<UICase> newcomer = GetValiCase(content);
    const Ref<Node> box = newcomer->node;
    // The scale has to be set before the position, because OffScreenX reads it to find how far out
    // the enlarged case must wait.
    box->SetScale(GetCaseSize() * kNewcomerScale);
    box->SetPosition({-OffScreenX(*box, GetCaseContainerWidth()) - kWaitingGap, 0});

    co_await Listed(Smooth(Tween::LocalMove(box, Vec2(0), kSlideSeconds)));
    newcomer->OpenCase(false);
    co_await Interval(kNewcomerShowSeconds);
    // Not awaited, so the case shrinks while it flies to its slot. Both tweens take kSlideSeconds
    // and end together.
    Listed(Smooth(Tween::Scale(box, GetCaseSize(), kSlideSeconds)));
    co_await Listed(Smooth(Tween::LocalMove(box, GetCasePosition(content.Index), kSlideSeconds)));
    gameConfigSO->PlayGroundHitEffect(box->WorldPosition(), 0.5f);
  }
}

Routine ChooseCasePopup::ShowCase(float caseDelay) {
  co_await UnscaledSeconds(0.5);
  SortCasesForReading();
  co_await OpenOneByOne(caseDelay);
  gameEventSO->OnShowCaseDone.Raise();
}

Routine ChooseCasePopup::OpenOneByOne(float caseDelay) {
  // The loop stays inside valiCases across its waits, so nothing may add, remove or reorder cases
  // until it ends.
  for (const Ref<UICase>& valiCase : valiCases) {
    valiCase->OpenCase(false);
    co_await Interval(caseDelay);
  }
}

void ChooseCasePopup::CloseCases() {
  for (const Ref<UICase>& valiCase : valiCases) valiCase->CloseCase();
}

Routine ChooseCasePopup::OnShowCaseDone() {
  // The show is followed by one round of swaps, so the handler removes itself before its first
  // wait.
  gameEventSO->OnShowCaseDone.Disconnect(listening);
  co_await UnscaledSeconds(1.5);
  CloseCases();
  co_await AnimateTextIn(followCaseText);
  co_await SwapCase();
}

Routine ChooseCasePopup::SwapCase() {
  co_await UnscaledSeconds(1);
  // A step's pairs are positions in valiCases, and its seconds are the wait before the next step.
  // A step without pairs is a silent pause.
  for (const SwapStep& step : DrawSwapRound(*gameConfigSO, static_cast<int>(valiCases.size()), setup.swapCaseCount)) {
    if (!step.pairs.empty()) PlaySfx("move");
    for (const auto& [first, second] : step.pairs) Swap(*valiCases[first], *valiCases[second]);
    co_await Interval(step.seconds);
  }
  // Index already names the new slot of each case, so this settles them exactly, wherever the
  // jumps have left them.
  PutCasesOnTheirSlots();
  co_await AnimateTextIn(chooseCaseText);
  gameEventSO->OnSwapCaseDone.Raise();
}

// Only Index changes hands. The order of valiCases stays as it was, so a number in a later step
// still means the same case, wherever that case now stands.
void ChooseCasePopup::Swap(UICase& first, UICase& second) {
  std::swap(first.Index, second.Index);
  const auto jump = [this](Node& mover, const Node& other, float height) {
    const float seconds = gameConfigSO->swapCaseDuration;
    mover.SetAsLastSibling();
    Listed(Smooth(Tween::Jump(mover, other.WorldPosition(), height, 1, seconds)));
  };
  // The opposite heights send one case over and the other under, so they do not meet on the
  // straight line between them.
  jump(*first.node, *second.node, kSwapJumpHeight);
  jump(*second.node, *first.node, -kSwapJumpHeight);
}

Routine ChooseCasePopup::OnSwapCaseDone() {
  const bool offersTutorial = UserProperty::BoosterTutorial() == 0;
  if (offersTutorial) {
    // Saved before the wait, so a tutorial that is cut short is not offered again.
    UserProperty::BoosterTutorial.Set(1);
    co_await boosterTutorial->ShowTutorialBooster(boosterButtons);
  }
  OpenChoice(/*animateButtons=*/!offersTutorial);
}

}  // namespace Brevano
