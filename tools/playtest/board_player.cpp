/*
 * Plays the board game by choosing one tap at a time, and reports the score and a name for the
 * current screen. Game events keep `inGame`, `paid` and `scored` up to date, while the rest is
 * read from the controller and the board when asked. `NextTap` tries the screens in order of
 * priority and returns nothing when it is better to wait. The score of a game is the difference to
 * a tally taken at its start.
 */
#include "playtest/board_player.h"

#include "boardmode/popups/add_money_popup.h"
#include "boardmode/widgets/tutorial_tooltip.h"
#include "playtest/case_taps.h"

namespace playtest {
namespace {

using namespace Brevano;

// The chance for each call of `NextTap`, not for each second, so asking more often drops balls
// faster.
constexpr float kDropChance = 0.4f;
constexpr Vec2 kBoardTap{540, 800};
/// So many balls make a picture of a drop.
constexpr int kBallsInPicture = 4;

bool IsHintFadingIn() {
  // Just the value is looked at, so a hint that fades out counts as well. At exactly 0 or 1
  // nothing is fading.
  const float alpha = UITutorialTooltip::Ins()->node->alpha;
  return alpha > 0 && alpha < 1;
}

}  // namespace

// The controller may be inactive when the player is created, so inactive nodes are searched too.
BoardPlayer::BoardPlayer(GameMode mode)
    : mode(mode), controller(Scene::FindComponent<GameController>(Inactive::Include)) {
  GameEventSO& events = *GameEventSO::Ins();
  events.OnStartGame.Connect(this, &BoardPlayer::OnStartGame);
  events.OnBallReached.Connect(this, [this](Ball&, MoneyBoard&) { ++scored; });
  events.OnEndGame.Connect(this, [this](int money) {
    paid = money;
    inGame = false;
  });
  // A game given up in the settings pays nothing.
  events.OnBackToHome.Connect(this, [this] {
    paid = 0;
    inGame = false;
  });
}

void BoardPlayer::OnStartGame(GameMode started) {
  // A start in `QUENDEL` does not count as a game, so `NextTap` stays with the buttons that start
  // one.
  inGame = started != GameMode::QUENDEL;
  paid = scored = 0;
  // The board's tally is not reset here, so its state at the start is kept and subtracted later:
  // 120 dropped then and 128 now make 8 for this game.
  tallyAtStart = controller->board->GetTally();
}

Tap BoardPlayer::NextTap() {
  if (!inGame) return TapOnButton({"Setting/Panel/Close", "PlayBrevano", "Start" + EnumName(mode)});
  // Waits for the fade to finish before any other tap is considered.
  if (IsHintFadingIn()) return std::nullopt;
  if (const Tap tap = NextCaseTap(random)) return tap;
  if (const Tap tap = TapOnOffer()) return tap;
  // Popups with buttons of their own have been dealt with above. With any other popup open the
  // board is left alone, and just the settings can be closed.
  return Popups::AnyVisible() ? TapOnButton({"Setting/Panel/Close"}) : TapOnBoard();
}

Tap BoardPlayer::TapOnOffer() {
  // An offer is considered only once there is a button to continue with, so the player always has
  // a way on when the offer is declined.
  const Tap next = TapOnButton({"AddMoney/Continue", "Endgame/Continue"});
  if (!next) return std::nullopt;
  const Tap offer = TapOnButton({"Offer/Double", "Offer/Halve"});
  return offer && random.Range(0, 2) == 0 ? offer : next;
}

Tap BoardPlayer::TapOnBoard() {
  // The random number comes last, so it is drawn only when a ball could really be dropped.
  const bool drops = IsDropOpen() && controller->board->BallsLeft() > 0 && random.Range(0.f, 1.f) < kDropChance;
  return drops ? Tap(kBoardTap) : std::nullopt;
}

bool BoardPlayer::IsDropOpen() const { return !controller->CurrentGameInfo().isPaused; }

Score BoardPlayer::CurrentScore() const {
  const DropBoard::Tally& tally = controller->board->GetTally();
  // After the game the amount from the end event is used, or 0 for a game that was given up.
  return {.total = inGame ? controller->TotalMoney() : paid,
          .ballsDropped = tally.dropped - tallyAtStart.dropped,
          .ballsScored = scored,
          .ballsRescued = tally.rescued - tallyAtStart.rescued};
}

std::string BoardPlayer::ScreenName() const {
  if (std::string cases = CaseScreenName(); !cases.empty()) return cases;
  // Has to come before the check for any visible popup below, which would give this one an empty
  // name.
  if (const Ref<Popup> popup = Popups::FindVisible(AddMoneyPopup::kPopupName))
    return popup->node->Get<AddMoneyPopup>()->gainLook->IsActiveSelf() ? "drop-won" : "drop-lost";
  // An empty name stands for a screen that has no name here.
  if (Popups::AnyVisible() || !controller->IsActiveAndEnabled()) return {};
  if (!inGame) return "board-home";
  if (!IsDropOpen()) return "drop-ready";

  const DropBoard& board = *controller->board;
  if (board.BallCount() == 0) return "drop-ready";
  const std::vector<Ref<Ball>>& balls = board.BoardBalls();
  const bool landing = std::any_of(balls.begin(), balls.end(), [](const Ref<Ball>& ball) { return ball->HasScored(); });
  // Three falling balls still count as "drop-ready" and four as falling. One ball that has scored
  // is enough for "landing", however few there are.
  if (!landing && board.BallCount() < kBallsInPicture) return "drop-ready";
  // The colour is that of the last ball in the list, even if others differ.
  return Format("drop-{}-{}", balls.back()->CorrectBall() ? "green" : "red", landing ? "landing" : "falling");
}

}  // namespace playtest
