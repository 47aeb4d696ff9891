/*
 * Turns what happens in the game into named events with lists of keys and values, and hands them
 * to `TrackingManager::SendEvent`. Level events pass through helpers that first record the level
 * and mode in `TrackingManager` and then send. Two counters kept in `Preferences` limit the day
 * and match events to a range of counts. `OnEnterView` also changes the default parameters.
 */
#include "engine/storage/preferences.h"
#include "tracking/tracking_constants.h"
#include "tracking/tracking_manager.h"

namespace kivra::tracking {
namespace {

using namespace TrackingConstants;
using OptionalText = TrackingManager::OptionalText;

// These keys hold the running counts, so renaming one loses the count stored under it.
constexpr const char* kPlayedDayPreference = "kivrascore_played_day";
constexpr const char* kMatchCountPreference = "kivrascore_match_count";
constexpr int kFirstReportedDay = 2;
constexpr int kLastReportedDay = 30;
constexpr int kLastReportedMatch = 70;
constexpr const char* kView = "view";

// Stores the new count before returning it, so it advances at each call, whether or not the caller
// then sends an event.
int CountOneMore(const char* preference) {
  const int count = Preferences::GetInt(preference) + 1;
  Preferences::SetInt(preference, count);
  return count;
}

void SendLevelEvent(const char* name, int level, const std::string& levelMode, const EventPairs& contents) {
  // Recorded before sending, so that code reading the current level while the event goes out finds
  // this event's level and mode.
  TrackingManager::Level() = level;
  TrackingManager::LevelMode() = levelMode;
  TrackingManager::SendEvent(name, contents);
}

/// An event of an attempt that is under way or over, which gives the level both as text and as its value.
void SendProgressEvent(const char* name, int level, const std::string& levelMode, int attemptNum,
                       std::optional<int> score, const EventPairs& details = {}) {
  // The list alternates keys and values, so a key must be added together with its value. For level
  // 12, `kLevel` gets the text "12" and `kValue` the number 12.
  EventPairs contents{kLevel, std::to_string(level), kValue, level, kLevelMode, levelMode};
  contents.insert(contents.end(), {kLevelScore, score, kAttemptNum, attemptNum});
  contents.insert(contents.end(), details.begin(), details.end());
  SendLevelEvent(name, level, levelMode, contents);
}

// Here `kLevel` holds the number itself and there is no `kValue`, unlike in `SendProgressEvent`;
// merging the two would change the parameter's type.
void SendSetbackEvent(const char* name, int level, const std::string& levelMode, int attemptNum,
                      std::optional<int> score) {
  SendLevelEvent(name, level, levelMode,
                 {kLevel, level, kLevelMode, levelMode, kAttemptNum, attemptNum, kLevelScore, score});
}

// The value is passed on as given, so the event's name, not a sign, tells earning from spending.
void SendCurrencyEvent(const char* name, std::int64_t value, OptionalText currency, OptionalText source,
                       OptionalText sourceContent) {
  TrackingManager::SendEvent(
      name, {kValue, value, kVirtualCurrencyName, currency, kSource, source, kSourceContent, sourceContent});
}

}  // namespace

void TrackingManager::OnBootStep(int step) { SendEvent(kBootStep, {kStep, step}); }
void TrackingManager::OnBootCompleted() { SendEvent(kBootCompleted); }

void TrackingManager::OnFirstLoginDay() {
  // This counts calls and compares no dates, so the caller must make one call for each day played.
  // A stored 0 becomes 1 and is not reported; a stored 1 becomes 2, the first reported day. After
  // 30 the count goes on without events.
  const int day = CountOneMore(kPlayedDayPreference);
  if (day >= kFirstReportedDay && day <= kLastReportedDay) SendEvent(kDayPlayed, {"day", day});
}

void TrackingManager::OnTutorialBegin(Text trackingId) { SendEvent(kTutorialBegin, {kTutorialId, trackingId}); }
void TrackingManager::OnTutorialCompleted(Text trackingId) { SendEvent(kTutorialComplete, {kTutorialId, trackingId}); }

void TrackingManager::OnTutorialSkipped(Text trackingId, Text step) {
  SendEvent(kTutorialSkipped, {kTutorialId, trackingId, kStep, step});
}

// Goes by way of the text overload, so that `kStep` has one type in tutorial events; `OnBootStep`
// sends it as a number.
void TrackingManager::OnTutorialSkipped(Text trackingId, int step) {
  OnTutorialSkipped(trackingId, std::to_string(step));
}

void TrackingManager::OnTutorialStepCompleted(Text trackingId, Text step) {
  SendEvent(kTutorialCompleteStep, {kTutorialId, trackingId, kStep, step});
}

void TrackingManager::OnTutorialStepCompleted(Text trackingId, int step) {
  OnTutorialStepCompleted(trackingId, std::to_string(step));
}

void TrackingManager::OnEnterView(Text view) {
  // Changed before sending, so the default already names the new view when this event goes out.
  SetDefaultEventParameters(kView, view);
  SendEvent(kEnterView, {kView, view});
}

void TrackingManager::OnOpenPopup(Text name) { SendEvent(kOpenPopup, {"popup", name}); }

void TrackingManager::OnButtonClick(Text category, Text name) {
  SendEvent(kBtnClick, {"category", category, "name", name});
}

void TrackingManager::OnAuthRequired() { SendEvent(kAuthRequired); }
void TrackingManager::OnAuthSuccess() { SendEvent(kAuthSuccess); }
void TrackingManager::OnAuthFailed() { SendEvent(kAuthFailed); }

void TrackingManager::OnLevelStart(int level, Text levelMode, int attemptNum, std::optional<int> score) {
  SendProgressEvent(kLevelStart, level, levelMode, attemptNum, score);
}

void TrackingManager::OnLevelContinue(int level, Text levelMode, int attemptNum, OptionalText itemUsed,
                                      OptionalText phase, std::optional<int> score, OptionalText loseCause) {
  SendProgressEvent(kLevelContinue, level, levelMode, attemptNum, score,
                    {kPhase, phase, kItemUsed, itemUsed, kLoseCause, loseCause});
}

void TrackingManager::OnLevelEnd(int level, Text levelMode, int attemptNum, int score, bool win, int playTime,
                                 int actionNum, int continueNum, int useItemNum, OptionalText loseCause, int remainTime,
                                 int remainMove, int remainItem, int remainSpace) {
  // These ten pairs follow the five that `SendProgressEvent` puts first. The many `int` parameters
  // come in another order than the pairs, and a swapped argument would still compile, so match
  // them by name. `kLoseCause` is listed for a win too.
  EventPairs details{kActionNum, actionNum, kContinueNum, continueNum, kUseItemNum, useItemNum, kPlayTime, playTime};
  details.insert(details.end(), {kRemainItem, remainItem, kRemainMove, remainMove, kRemainSpace, remainSpace});
  details.insert(details.end(), {kRemainTime, remainTime, kWin, win, kLoseCause, loseCause});
  SendProgressEvent(kLevelEnd, level, levelMode, attemptNum, score, details);
}

void TrackingManager::OnLevelFail(int level, Text levelMode, int attemptNum, std::optional<int> score) {
  SendSetbackEvent(kLevelFail, level, levelMode, attemptNum, score);
}

void TrackingManager::OnLevelRestart(int level, Text levelMode, int attemptNum, std::optional<int> score) {
  SendSetbackEvent(kLevelRestart, level, levelMode, attemptNum, score);
}

void TrackingManager::OnMatchFinished() {
  // The 70th match is still reported; later ones are only counted.
  const int count = CountOneMore(kMatchCountPreference);
  if (count <= kLastReportedMatch) SendEvent(kMatchFinished, {"count", count});
}

void TrackingManager::OnEarnCurrency(std::int64_t value, OptionalText currency, OptionalText source,
                                     OptionalText sourceContent) {
  SendCurrencyEvent(kEarnVirtualCurrency, value, currency, source, sourceContent);
}

void TrackingManager::OnSpendCurrency(std::int64_t value, OptionalText currency, OptionalText source,
                                      OptionalText sourceContent) {
  SendCurrencyEvent(kSpendVirtualCurrency, value, currency, source, sourceContent);
}

void TrackingManager::OnIAPPurchaseStart(Text productId) { SendEvent(kIAPStart, {kProductId, productId}); }
void TrackingManager::OnIAPPurchaseFailed(Text productId) { SendEvent(kIAPFailed, {kProductId, productId}); }
// Nothing here checks that the purchase is the first; the caller has to know.
void TrackingManager::OnFirstIAPPurchased() { SendEvent(kFirstIAPPurchase); }

}  // namespace kivra::tracking
