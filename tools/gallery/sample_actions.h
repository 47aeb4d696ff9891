#pragma once

#include <string>

#include "gallery/gallery.h"

/// What several pages use of the sample content, and buttons for `AddActions` that play on it.
namespace gallery::sample {

inline constexpr int kCash = 102, kCoin = 103, kTicket = 104, kEnergy = 105;
inline constexpr int kLevel = 11, kExperience = 12, kTrophies = 13;
inline constexpr double kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;

/// Labelled "+500 COIN", or "-500 COIN" for a spend.
Action ChangeCurrency(int currencyId, int amount);
/// Labelled "+50 TROPHIES", by the stat's display name.
Action RaiseStat(int statId, int amount);
/// Moves the calendar, and logs the player in when that begins a new day.
Action MoveClock(std::string label, double seconds);
inline Action NextDay() { return MoveClock("NEXT DAY", kDay); }

}  // namespace gallery::sample
