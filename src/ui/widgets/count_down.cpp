/*
 * Counts a duration down and turns it into text. `StartWithDuration` sets the time and restarts
 * the ticker, whose ticks, heard while enabled, take off the time that passed and redraw through
 * the virtual `UpdateUI`. `FormatTimeSpan` does the pattern work for the second variant.
 */
#include "ui/widgets/count_down.h"

#include "core/extensions/helper.h"

namespace kivra {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

// Each unit is what the larger ones leave over: 90061 seconds give 1 for each of the four letters.
std::optional<std::int64_t> PartOfSpan(char letter, std::int64_t seconds) {
  switch (letter) {
    case 'd': return seconds / kDay;
    case 'h': return seconds % kDay / kHour;
    case 'm': return seconds % kHour / kMinute;
    case 's': return seconds % kMinute;
    default: return std::nullopt;
  }
}

}  // namespace

void UICountDownTime::StartWithDuration(double duration) {
  // Written as a negation so that NaN is turned away too.
  if (!(duration > 0)) return;
  counting = true;
  seconds = duration;
  UpdateUI();
  Ticker().Restart();
}

std::string UICountDownTime::ToTimeFormat(double secondsLeft) const {
  return Helper::ToHourFormat(std::nearbyint(secondsLeft));
}

void UICountDownTime::OnEnable() { Ticker().onTick.Connect(this, &UICountDownTime::OnTick); }

void UICountDownTime::OnDisable() {
  if (const auto ticker = node->Get<TickInterval>()) ticker->onTick.Disconnect(this);
}

void UICountDownTime::UpdateUI() {
  if (timeText) timeText->SetText(ToTimeFormat(seconds));
}

void UICountDownTime::OnTick() {
  if (seconds > 0) {
    seconds = std::max(seconds - Ticker().TimeEslaped(), 0.0);
    // The tick that reaches zero still draws it; the next one takes the other branch, where
    // clearing `counting` lets the end be raised once.
    UpdateUI();
  } else if (std::exchange(counting, false)) {
    UpdateUI();
    OnEndCountdown.Raise();
  }
}

void UICountDownTimeV2::UpdateUI() {
  const double left = Seconds();
  // Exactly one day takes the days format, but exactly one minute still takes the seconds format.
  const std::string& format = left >= kDay     ? daysFormat
                              : left >= kHour  ? hoursFormat
                              : left > kMinute ? minutesFormat
                                               : secondsFormat;
  timeText->SetText(FormatTimeSpan(format, left));
}

std::string FormatTimeSpan(std::string_view format, double seconds) {
  std::string text;
  while (!format.empty()) {
    std::size_t used = 1;
    // For 3661 seconds, `hh\:mm` gives "01", then the escaped colon, then "01". A lone backslash
    // at the end is written as it is.
    if (const auto part = PartOfSpan(format[0], Saturate<std::int64_t>(seconds))) {
      used = std::min(format.find_first_not_of(format[0]), format.size());
      text += Format("{0:0{1}}", *part, used);
    } else {
      if (format[0] == '\\' && format.size() > 1) used = 2;
      text += format[used - 1];
    }
    format.remove_prefix(used);
  }
  return text;
}

}  // namespace kivra
