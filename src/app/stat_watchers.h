#pragma once

#include <functional>
#include <memory>

#include "definitions/records.h"

// What follows from the player's stats. Each watch is evaluated at once, then at every change until `owner` goes.

namespace kivra {

class ProgressDetail;

/// Keeps the active content layer of every driving stat.
void WatchLayers(const Owner& owner);

/// Unlocks the features and items whose conditions are met.
void WatchUnlocks(const Owner& owner);

/// The player's record of the steps reached on each track.
struct ProgressRecord {
  std::function<void(int groupId, const std::shared_ptr<ProgressDetail>& step)> UnlockProgress;
  /// Whether the premium side was locked until now.
  std::function<bool(int groupId)> UnlockPremium;
  std::function<void(int groupId, const Records<ProgressDetail>& steps, bool premium)> UnlockProgresses;
};

/// Moves the levels of passive tracks, and tells `record` of the steps that any track reaches.
void WatchProgressTracks(const Owner& owner, const ProgressRecord& record);

}  // namespace kivra
