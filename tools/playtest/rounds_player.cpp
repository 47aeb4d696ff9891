/*
 * Chooses the next tap for an automated contestant and names the screen in front of it, reading
 * both from the live game's nodes instead of remembering its own moves. Outside a game it looks
 * for the play button of its mode; inside one, popups and the result screen are handled before the
 * stage. An empty Tap means that nothing should be tapped at this look, so the caller has to ask
 * again. Chances are drawn afresh at each call, so asking twice can give different answers.
 */
#include "playtest/rounds_player.h"

#include "engine/screens/popup.h"
#include "game/rounds/dialogs/add_money_dialog.h"
#include "game/rounds/dialogs/win_dialog.h"
#include "game/rounds/results/round_result.h"
#include "game/rounds/rules.h"
#include "game/rounds/tutorial/tutorial_dialog.h"

namespace playtest {
namespace {

// Indexed by the numeric value of the mode, so the order here has to follow GameDefine::Mode.
constexpr std::array kPlayButtons{"Playiq85", "Playiq110", "PlayiqVIP"};
/// Clear of every button and advertisement.
constexpr Vec2 kAnywhere{540, 1640};

bool Shows(const Ref<Node>& node) { return node->IsActiveInHierarchy(); }

// A popup that is already hiding counts as gone, so no tap is aimed at a dialog on its way out.
Ref<AddMoneyDialog> MoneyDialog() {
  const Ref<Popup> popup = Popups::FindVisible(AddMoneyDialog::kPopupName);
  return popup && !popup->IsHiding() ? popup->node->Get<AddMoneyDialog>() : nullptr;
}

std::string TutorialPageName(int round) {
  const auto lines = GameDefine::mcTalk[round - 1];
  // The page is told by the first of the round's lines that is on the screen: finding the third
  // line gives 2 + 1, so "tutorial3". Rounds count from 1, the table from 0.
  const auto shown = std::ranges::find_if(lines, [](std::string_view line) { return !!Driver().FindText(line); });
  return shown == lines.end() ? "tutorial1" : Format("tutorial{}", shown - lines.begin() + 1);
}

}  // namespace

Tap RoundsPlayer::NextTap() {
  if (!IsInGame()) return TapOnButton({kPlayButtons[static_cast<int>(mode)]});
  return Popups::AnyVisible() || Shows(game->roundResult->node) ? TapOnScreenInFront() : TapOnStage();
}

Tap RoundsPlayer::TapOnScreenInFront() {
  if (const Ref<AddMoneyDialog> money = MoneyDialog()) {
    if (!Shows(money->continueBtn)) return std::nullopt;
    const Tap offer = TapOnButton({"Double", "Halve"});
    // The chance is drawn only when an offer button was found; otherwise the dialog is tapped
    // away.
    return offer && Chance(takesMoneyOffer) ? offer : kAnywhere;
  }
  if (game->roundResult->IsWaitingForTap()) return kAnywhere;
  // At 0.04 a look, a page stays for 25 looks on average, which is about 2.5 seconds at a look
  // every tenth of a second.
  if (Popups::FindVisible(TutorialDialog::kPopupName) && !Chance(turnsPage)) return std::nullopt;
  return TapOnButton({"Next", "Continue"});
}

Tap RoundsPlayer::TapOnStage() {
  if (Shows(game->dealGroup)) {
    // Once its buttons have popped in.
    if (game->buttonContinue->Scale() != Vec2(1)) return std::nullopt;
    return TapOn(Chance(takesDeal) ? *game->buttonDeal : *game->buttonContinue);
  }
  if (game->IsWaitingForHole() && Shows(game->pnlChooseHole)) {
    return TapOn(*game->choosingHole[random.Range(0, BoardParts::kHoleCount)]);
  }
  if (Shows(game->noBonusBallButton)) {
    return TapOn(Shows(game->bonusBallButton) && Chance(takesBonus) ? *game->bonusBallButton
                                                                    : *game->noBonusBallButton);
  }

  const auto& plates = game->answerSets.front().txtAnswers;
  const bool answered = std::ranges::any_of(plates, [](const Ref<AnswerBoard>& plate) { return plate->isHighling; });
  // A highlighted plate means that an answer has already been given, so the question must not be
  // tapped again.
  if (answered || !Shows(game->resetQuestionBtn)) return std::nullopt;
  // Relies on two plates with indices 0 and 1: when the right one is 1, 1 - 1 gives the wrong one,
  // 0.
  return TapOn(*plates[Chance(knowsAnswer) ? game->RightAnswer() : 1 - game->RightAnswer()]->node);
}

Score RoundsPlayer::CurrentScore() const {
  const auto [dropped, scored, rescued] = game->Balls();
  // The win dialog's advertisement doubles what it pays, and a random tap may have watched it.
  const Ref<Popup> win = Popups::FindVisible(WinDialog::kPopupName);
  const int total = win ? win->node->Get<WinDialog>()->FinalMoney() : IsInGame() ? game->Total() : game->FinalTotal();
  return {total, dropped, scored, rescued};
}

std::string RoundsPlayer::ScreenName() const {
  if (!IsInGame()) return {};
  const int round = RoundRules::RoundOf(game->Phase());
  // The transition is named after the round it leads to, while the phase still belongs to the one
  // before.
  if (Shows(game->roundTransition->node)) return Format("round{}-transition", round + 1);
  if (Popups::FindVisible(TutorialDialog::kPopupName)) return Format("round{}-{}", round, TutorialPageName(round));
  if (const Ref<AddMoneyDialog> money = MoneyDialog()) {
    if (Shows(money->x2RewardBtn)) return "money-double";
    return Shows(money->div2RewardBtn) ? "money-halve" : "money";
  }
  // An empty name for any other popup leaves the naming to the session, which uses the popup's own
  // name.
  return Popups::AnyVisible() ? std::string() : Format("round{}-{}", round, StageName());
}

std::string RoundsPlayer::StageName() const {
  const std::string color = Shows(game->bgRight) ? "green" : Shows(game->bgWrong) ? "red" : "white";
  // The first match wins, so the order matters: several of these nodes may be active together, and
  // the later checks describe the stage only when nothing above them shows.
  if (Shows(game->roundResult->node)) return "result";
  if (Shows(game->bigWinFx)) return "million";
  if (Shows(game->dealGroup)) return "deal";
  if (Shows(game->moneyBalanceGroup)) return "balance";
  if (Shows(game->dropCutScene->node)) return color + "-announced";
  if (Shows(game->bonusBall)) return Shows(game->bonusBallButton) ? "bonus" : "one-ball";
  if (Shows(game->pnlChooseHoleDialog)) return "holes";
  if (Shows(game->pnlQuestion)) return Shows(game->questionLogo) ? "question" : "picture";
  if (Shows(game->gateObj)) return color + "-waiting";

  const auto landedIn = [](const Ref<MoneySlot>& slot) { return Shows(slot->dropBottomMask->node); };
  return color + (std::ranges::any_of(game->slots, landedIn) ? "-landed" : "-falling");
}

}  // namespace playtest
