/*
 * Plays one game by looking at the screen, tapping at most one chosen point and stepping the
 * application, until the game ends, the monkey wants a restart or a hang is found. Every frame
 * goes through Step, which also follows the score and the wallet, so both stay current even
 * between a press and its release. The length of a game is measured in game time, whereas
 * reactions and hang limits use unscaled time.
 */
#include "playtest/session.h"

#include <cstdio>

#include "engine/app/application.h"
#include "engine/render/screenshot.h"
#include "engine/screens/popup.h"
#include "engine/text/strings.h"
#include "game/shell/data/user_property.h"
#include "playtest/interruptions.h"

namespace playtest {
namespace {

constexpr double kTurnSeconds = 0.1;
/// Like a person, the tester lets a new screen arrive before it taps.
constexpr double kReactionSeconds = 0.6;
/// A screen that is never tapped has its picture taken at this age.
constexpr double kShotAge = 0.9;

/// From the settings' last showing to the end of a game that was given up there.
constexpr double kGiveUpSeconds = 1;

constexpr double kLongestStandstill = 90;
// Counted from the start of PlayGame, so time spent in menus is included.
constexpr double kLongestGame = 30 * 60;

}  // namespace

Session::Session(Player& player, SessionOptions options, Monkey* monkey)
    : player(player), options(std::move(options)), monkey(monkey) {
  // Prints the starting wallet, since the subscription below does not notify at once. The member
  // has to be named with this->, as the parameter of the same name has been moved from.
  TraceWallet();
  // At once, before anything can save the new wallet: a kill may come before the end of the frame.
  if (this->options.traceWallet) {
    UserProperty::Subscribe(std::to_string(UserProperty::kMoney),
                            {traceScope, [this](kivra::BaseUserData&) { TraceWallet(); }}, /*notify=*/false);
  }
}

GameReport Session::PlayGame() {
  report = {.walletBefore = UserProperty::Money()};
  playingSince = textsSince = tappedAt = Time::Unscaled();
  while (!report.finished && report.hang.empty()) {
    TakeTurn();
    // Leaves before FindHang, so a restart is never reported as a hang, and the settling frames
    // below are skipped too.
    if (monkey && (report.restart = monkey->TakeRestart()) != Restart::None) break;
    report.hang = FindHang();
  }
  if (!report.hang.empty() && !options.shotsFolder.empty()) Screenshot::Save(options.shotsFolder / "hang.png");
  if (report.restart == Restart::None) StepSeconds(kReactionSeconds);
  report.walletAfter = UserProperty::Money();
  return report;
}

void Session::TakeTurn() {
  LookAtScreen();
  const double now = Time::Unscaled();
  const double age = now - screenSince;
  // Meddling goes first and ignores the reaction time. It leaves tappedAt alone, so the monkey is
  // told the time since the player's last tap.
  if (const Tap meddling = monkey ? monkey->Meddle(*this, now - tappedAt) : std::nullopt) {
    TapAt(*meddling);
  } else if (const Tap tap = age >= kReactionSeconds ? ChooseTap() : std::nullopt) {
    Shoot(/*beforeTap=*/true);
    tappedAt = now;
    TapAt(*tap);
    if (monkey && monkey->Doubles()) TapAt(*tap);
  } else if (age >= kShotAge) {
    Shoot(/*beforeTap=*/false);
  }
  StepSeconds(kTurnSeconds);
}

Tap Session::ChooseTap() {
  if (const auto interruption = FindInterruption(player.NeedsVip())) return interruption->tap;
  return player.NextTap();
}

void Session::TapAt(Vec2 screenPoint) {
  Input::FeedPointerDown(screenPoint);
  Step();
  // A frame lies between press and release, so the game sees them as two separate events.
  Input::FeedPointerUp(screenPoint);
  Step();
}

void Session::StepSeconds(double seconds) {
  // At least one frame passes, or time would stand still at low rates: 0.1 seconds is 6 frames at
  // 60 a second, but rounds to 0 at 4.
  for (int frames = std::max(RoundToInt(seconds * options.framesPerSecond), 1); frames > 0; --frames) Step();
}

void Session::Step() {
  Application::Current().Step(1.0 / options.framesPerSecond);
  FollowGame();
  TraceWallet();
  onFrame.Raise();
}

void Session::TraceWallet() {
  if (!options.traceWallet) return;
  // With what the game in progress would pay.
  const std::pair traced(UserProperty::Money(), inGame ? report.score.total : 0);
  // Stores the new pair and compares it with the old one in one go. The optional starts empty, so
  // the first call prints in any case.
  if (std::exchange(tracedWallet, traced) == traced) return;
  fmt::print(R"({{"wallet": {:.0f}, "pending": {}}})"
             "\n",
             traced.first, traced.second);
  // Output still in the buffer would be lost if the process were killed.
  std::fflush(stdout);
}

void Session::FollowGame() {
  // The first frame after a game still passes the check below, which is how the final score gets
  // read and the report finished.
  const bool wasInGame = std::exchange(inGame, player.IsInGame());
  if (!inGame && !wasInGame) return;
  if (!wasInGame) gameStartedAt = Time::Now();
  report.score = player.CurrentScore();
  report.gameSeconds = Time::Now() - gameStartedAt;
  if (Monkey::SettingsShow()) settingsSeenAt = Time::Unscaled();
  if (inGame) return;
  report.finished = true;
  // Giving up from the settings ends a game too: the popup is on its way out.
  report.givenUp = monkey && Time::Unscaled() - settingsSeenAt < kGiveUpSeconds;
}

void Session::LookAtScreen() {
  const auto interruption = FindInterruption(/*wantsVip=*/false);
  std::string name = interruption ? interruption->screen : player.ScreenName();
  if (name.empty()) name = Popups::AnyVisible() ? Popups::Visible().back()->Name() : inGame ? "Game" : "Menu";
  // The age restarts only when the name changes, so screens that share a name share one age.
  if (name == screen) return;
  screen = std::move(name);
  screenSince = Time::Unscaled();
}

void Session::Shoot(bool beforeTap) {
  if (options.shotsFolder.empty()) return;
  const std::filesystem::path file = options.shotsFolder / Format("{0:02}-{1}.png", shots.size() + 1, screen);
  // The file name is fixed when a screen is first shot. A later shot before a tap overwrites that
  // file and is final, so a screen is saved at most twice.
  const auto [entry, isNew] = shots.try_emplace(screen, file);
  Shot& shot = entry->second;
  if (shot.isFinal || !(isNew || beforeTap)) return;
  shot.isFinal = beforeTap;
  Screenshot::Save(shot.file);
}

std::string Session::FindHang() {
  const double now = Time::Unscaled();
  // Any change in the visible texts counts as movement; a moving picture without a change of text
  // does not.
  if (std::vector<std::string> visible = Driver().VisibleTexts(); visible != texts) {
    texts = std::move(visible);
    textsSince = now;
  }
  const bool standsStill = now - textsSince > kLongestStandstill;
  if (!standsStill && now - playingSince <= kLongestGame) return {};
  return Format("{0} at the screen \"{1}\", which reads: {2}", standsStill ? "Nothing moves" : "The game does not end",
                screen, Strings::Join(texts, " | "));
}

}  // namespace playtest
