/*
 * Picks the next tap on the case screens and names the stage they show, both worked out afresh
 * from the visible popup and its nodes. The case board is looked for before the starting case, for
 * the tap as for the name. No state stays here between calls; chance comes from the caller's
 * generator, so the number and order of draws shape every later choice.
 */
#include "playtest/case_taps.h"

#include "boardmode/cases/choose_case_popup.h"
#include "boardmode/cases/first_choose_case_popup.h"
#include "boardmode/popups/confirmation_popup.h"

namespace playtest {
namespace {

using Brevano::ChooseCasePopup;
using Brevano::FirstChooseCasePopup;

constexpr float kBoosterChance = 0.3f;
constexpr float kConfirmChance = 0.8f;

template <class T>
Ref<T> Showing() {
  const Ref<Popup> popup = Popups::FindVisible(T::kPopupName);
  // A popup on its way out counts as gone, so it draws no more taps.
  return popup && !popup->IsHiding() ? popup->node->Get<T>() : nullptr;
}

/// On any of the buttons that a tap would reach and that `isWanted`.
template <class Predicate>
Tap TapOnAny(RandomGenerator& random, Predicate isWanted) {
  std::vector<Ref<Button>> buttons = Driver().ReachableButtons();
  std::erase_if(buttons, [&](const Ref<Button>& button) { return !isWanted(*button->node); });
  // `Range` leaves out its upper bound: three buttons give index 0, 1 or 2, and an empty list must
  // not get that far.
  if (buttons.empty()) return {};
  return TapOn(*buttons[random.Range(0, static_cast<int>(buttons.size()))]->node);
}

bool IsCaseOrBall(const Node& node) { return node.Get<Brevano::UICase>() || node.Get<Brevano::UIBallEffect>(); }
bool IsBooster(const Node& node) { return node.name.starts_with("Booster"); }

Tap NextBoardTap(const ChooseCasePopup& board, RandomGenerator& random) {
  const auto happens = [&](float chance) { return random.Range(0.f, 1.f) < chance; };
  if (Showing<Brevano::ConfirmationPopup>()) return TapOnButton({happens(kConfirmChance) ? "Confirm" : "Cancel"});
  if (board.boosterTutorial->IsWaitingBoosterTutorialTap()) return TapOn(*board.node);
  // The chance is drawn only while the choice is open. If it falls on a booster and none can be
  // reached, this turn passes without a tap.
  return TapOnAny(random, board.IsChoiceOpen() && happens(kBoosterChance) ? IsBooster : IsCaseOrBall);
}

// The first match wins, so the order matters: two balls waiting in front of the golden container
// give "golden-balls", not "balls".
std::string BoardStage(const ChooseCasePopup& board) {
  if (Showing<Brevano::ConfirmationPopup>()) return "booster-question";
  if (board.boosterTutorial->boosterTutorialBoosterGO->IsActiveSelf()) return "booster-tutorial";
  if (board.IsChoiceOpen()) return "choice";
  if (board.goldenContainerImage->IsActiveSelf()) return board.pickup->WaitingCount() > 0 ? "golden-balls" : "golden";
  if (board.pickup->WaitingCount() > 0) return "balls";
  if (!board.caseContainer->IsActiveSelf()) return "chosen";
  if (board.followCaseText->IsActiveSelf()) return "swaps";
  const auto isOpen = [](const Ref<Brevano::UICase>& valiCase) { return valiCase->IsCaseOpen; };
  // `all_of` holds for an empty list, which would otherwise pass for "contents".
  return !board.ValiCases().empty() && std::ranges::all_of(board.ValiCases(), isOpen) ? "contents" : "board";
}

}  // namespace

Tap NextCaseTap(RandomGenerator& random) {
  if (const auto board = Showing<ChooseCasePopup>()) return NextBoardTap(*board, random);
  return Showing<FirstChooseCasePopup>() ? TapOnAny(random, IsCaseOrBall) : Tap();
}

std::string CaseScreenName() {
  if (const auto board = Showing<ChooseCasePopup>()) return "cases-" + BoardStage(*board);
  const auto first = Showing<FirstChooseCasePopup>();
  if (!first) return {};
  if (first->welcomeText->IsActiveSelf()) return "first-case-welcome";
  return first->pickup->WaitingCount() > 0 ? "first-case-balls" : "first-case";
}

}  // namespace playtest
