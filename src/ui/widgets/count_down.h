#pragma once

#include <string>
#include <string_view>

#include "core/tick_interval.h"
#include "engine/render/text.h"

namespace kivra {

/// Shows the time left until a deadline, on the beat of the `TickInterval` on its node.
class UICountDownTime : public Component {
 public:
  /// Optional.
  Ref<Text> timeText;
  /// One tick after the text has reached zero.
  Signal<> OnEndCountdown;

  /// A duration of 0 or less changes nothing.
  void StartWithDuration(double duration);
  double Seconds() const { return seconds; }
  /// To the nearest second: "59:59", "01:00:00", "1d 01:01:01".
  virtual std::string ToTimeFormat(double secondsLeft) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void UpdateUI();

 private:
  TickInterval& Ticker() const { return *node->Get<TickInterval>(); }
  void OnTick();

  bool counting = false;
  double seconds = 0;
};

/// A count-down with a format for each magnitude. It drops the fraction of a second, and needs its text.
class UICountDownTimeV2 : public UICountDownTime {
 public:
  std::string daysFormat = R"(d\d\ hh\:mm\:ss)";
  std::string hoursFormat = R"(hh\:mm)";
  std::string minutesFormat = R"(mm\:ss)";
  std::string secondsFormat = R"(mm\:ss)";

 protected:
  void UpdateUI() override;
};

/// Runs of d, h, m and s stand for the span's days, hours, minutes and seconds, padded to the run's length. A backslash
/// makes the next character literal.
std::string FormatTimeSpan(std::string_view format, double seconds);

}  // namespace kivra
