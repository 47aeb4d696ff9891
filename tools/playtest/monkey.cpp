#include "playtest/monkey.h"

#include "boardmode/popups/setting_popup.h"
#include "engine/app/application.h"
#include "engine/net/http.h"
#include "engine/render/screen.h"
#include "engine/screens/popup.h"
#include "game/rounds/dialogs/setting_dialog.h"
#include "local/ads/local_ad_server.h"
#include "local/auth/local_auth.h"
#include "local/cloud/local_cloud_functions.h"
#include "local/cloud/local_document_store.h"
#include "playtest/session.h"

namespace playtest {
namespace {

// Chances at each turn, which is about a tenth of a second, unless they say otherwise.
constexpr double kTapChance = 0.02;
/// Of each tap that the player makes.
constexpr double kDoubleChance = 0.1;
constexpr double kSettingsChance = 0.004;
/// Of each look at the open settings.
constexpr double kSettingsTapChance = 0.15;
constexpr double kPlayAgainChance = 0.35;
constexpr double kSpeedChance = 0.2;
constexpr double kYesChance = 0.7;
constexpr double kPauseChance = 0.002;
constexpr double kOutageChance = 0.002;
constexpr double kAdTroubleChance = 0.002;
/// While an advertisement counts down.
constexpr double kSkipAdChance = 0.015;
constexpr double kDayChance = 0.0005;
constexpr double kRestartChance = 0.0004;
constexpr double kKillShare = 0.5;
/// While the player is stuck.
constexpr double kEscapeChance = 0.05;

// Unscaled seconds
constexpr double kLongestPause = 5;
constexpr double kShortestTrouble = 5;
constexpr double kLongestTrouble = 40;
/// A player who has not tapped for so long is stuck behind something that a random tap opened.
constexpr double kStuckSeconds = 10;

/// After the connection is back, for requests that set out before.
constexpr double kExcusedAfterOutage = 10;

constexpr double kHour = 60 * 60;

}  // namespace

std::string MonkeyTally::ToJson() const {
  return Format(
      R"({{"taps": {0}, "double_taps": {1}, "settings": {2}, "play_agains": {3}, "escapes": {4}, "pauses": {5}, )"
      R"("outages": {6}, "failing_ads": {7}, "skipped_ads": {8}, "day_changes": {9}, "quits": {10}, "kills": {11}}})",
      taps, doubleTaps, settings, playAgains, escapes, pauses, outages, failingAds, skippedAds, dayChanges, quits,
      kills);
}

bool Monkey::Excuses(std::string_view error) const {
  return excusing && error.find("cannot be reached") != std::string_view::npos &&
         error.find("(in a task of") == std::string_view::npos;
}

bool Monkey::SettingsShow() {
  return Popups::FindVisible(SettingDialog::kPopupName) || Popups::FindVisible(Brevano::SettingPopup::kPopupName);
}

Tap Monkey::Meddle(Session& session, double idleSeconds) {
  EndTrouble();
  if (Chance(kRestartChance)) {
    restart = Chance(kKillShare) ? Restart::Kill : Restart::Quit;
    ++(restart == Restart::Kill ? tally.kills : tally.quits);
    return std::nullopt;
  }
  if (Chance(kPauseChance)) Pause(session);
  if (Chance(kOutageChance)) CutConnection();
  if (Chance(kAdTroubleChance)) SpoilAdvertisements();
  if (Chance(kDayChance)) {
    Calendar::Advance(Between(20, 30) * kHour);
    ++tally.dayChanges;
  }

  // A random tap may have opened the settings, and the player would go on tapping behind them.
  inSettings = inSettings || SettingsShow();
  if (inSettings) return TapInSettings();
  if (const Tap skip = TapOnButton({"AdSkip"}); skip && Chance(kSkipAdChance)) {
    ++tally.skippedAds;
    return skip;
  }
  if (Chance(kSettingsChance)) {
    if (const Tap settings = TapOnButton({"GameSettings", "Settings"})) {
      inSettings = true;
      ++tally.settings;
      return settings;
    }
  }
  if (idleSeconds > kStuckSeconds && Chance(kEscapeChance)) {
    if (const Tap escape = Escape()) return escape;
  }
  return Chance(kTapChance) ? TapAnywhere() : std::nullopt;
}

bool Monkey::Doubles() {
  if (!Chance(kDoubleChance)) return false;
  ++tally.doubleTaps;
  return true;
}

void Monkey::OnRestarted() {
  offlineUntil = adsFailUntil = excusedUntil = 0;
  excusing = inSettings = false;
}

Tap Monkey::TapAnywhere() {
  // A tap that changed the mode would leave the player in a mode that it cannot play, so the menus that offer the
  // change get none.
  if (TapOnButton({"PlayBrevano", "StartQUENDEL"})) return std::nullopt;
  ++tally.taps;
  const Vec2 size = Screen::Size();
  return Vec2(random.Range(0.f, size.x), random.Range(0.f, size.y));
}

Tap Monkey::TapInSettings() {
  if (const Tap answer = TapOnButton({"Yes", "Confirm"})) {
    if (!Chance(kSettingsTapChance)) return std::nullopt;
    if (!Chance(kYesChance)) return TapOnButton({"No", "Cancel"});
    ++tally.playAgains;
    return answer;
  }
  if (!SettingsShow()) {
    inSettings = false;
    return std::nullopt;
  }
  if (!Chance(kSettingsTapChance)) return std::nullopt;
  if (Chance(kPlayAgainChance)) {
    if (const Tap again = TapOnButton({"PlayAgain", "Home"})) return again;
  }
  if (Chance(kSpeedChance)) {
    if (const Tap speed = TapOnButton({"Speed"})) return speed;
  }
  return TapOnButton({"Close"});
}

Tap Monkey::Escape() {
  const Tap close = TapOnButton({"Close", "Cancel", "No"});
  if (close) ++tally.escapes;
  return close;
}

void Monkey::Pause(Session& session) {
  ++tally.pauses;
  Application& application = Application::Current();
  application.SetFocused(false);
  application.SetPaused(true);
  session.StepSeconds(Between(0.2, kLongestPause));
  application.SetPaused(false);
  application.SetFocused(true);
}

void Monkey::CutConnection() {
  if (offlineUntil > 0) return;
  ++tally.outages;
  offlineUntil = Time::Unscaled() + Between(kShortestTrouble, kLongestTrouble);
  excusedUntil = offlineUntil + kExcusedAfterOutage;
  excusing = true;
  SetConnected(false);
}

void Monkey::SpoilAdvertisements() {
  if (adsFailUntil > 0) return;
  ++tally.failingAds;
  adsFailUntil = Time::Unscaled() + Between(kShortestTrouble, kLongestTrouble);
  SetAdsFailing(true);
}

void Monkey::EndTrouble() {
  const double now = Time::Unscaled();
  excusing = now < excusedUntil;
  if (offlineUntil > 0 && now >= offlineUntil) {
    offlineUntil = 0;
    SetConnected(true);
  }
  if (adsFailUntil > 0 && now >= adsFailUntil) {
    adsFailUntil = 0;
    SetAdsFailing(false);
  }
}

void Monkey::SetConnected(bool connected) {
  Network::SetReachable(connected);
  if (auto* functions = TryUse<local::LocalCloudFunctions>()) functions->link.offline = !connected;
  if (auto* documents = TryUse<local::LocalDocumentStore>()) documents->link.offline = !connected;
  if (auto* accounts = TryUse<local::LocalAuth>()) accounts->offline = !connected;
}

void Monkey::SetAdsFailing(bool failing) {
  // Half the time nothing loads, else what loaded does not show.
  auto& server = Use<local::LocalAdServer>();
  const bool noFill = failing && random.Range(0, 2) == 0;
  server.noFill = noFill;
  server.failShow = failing && !noFill;
}

}  // namespace playtest
