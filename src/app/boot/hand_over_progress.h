#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"
#include "ui/signin/progress_choice_popup.h"

namespace app {

/// What the one who plays on this device has made their own, in the form of a cloud copy: "Stats", "Currencies",
/// "Items" and "ChestKeys" by id, and "TotalPurchase"; with what only the device keeps: the counts of "OwedTurns" and
/// "OwedWatches", and "Name" and "Avatar" where the player chose them.
Json DeviceProgress();

/// What an account's shelf on this device holds, read from its own documents without bringing them back.
struct ShelvedProgress {
  /// Whether the account left anything there.
  bool there = false;
  /// False when a document of it cannot be read, which may hold anything.
  bool whole = true;
  /// In the form that `DeviceProgress` gives, from the documents that could be read.
  Json progress;
  /// What those documents last saw the cloud copy hold of each sum, by "<document>:<path>" as they keep it.
  Json seen;
};
/// Throws `StorageError` when the shelf cannot be listed: a link, a file or another user's folder stands there.
ShelvedProgress ShelfProgress(std::string_view shelf);

/// The one rule by which the guest, the account's cloud copy and the account's shelf are each judged to hold progress:
/// winnings, games or a synced currency away from where a new player starts, more of an item than a new player has, a
/// chest key, a purchase, a VIP, an owed turn or watch, a chosen name or avatar. A member that is missing counts as a
/// new player's.
bool HasProgress(const Json& progress);

/// How much of a sum at `path` the account's shelf changed since it last knew the cloud copy's value: from the shelf's
/// value and the copy's.
using ShelfsChange = std::function<double(const std::string& path, double shelfs, double copys)>;

/// What the account plays on once its shelf comes back and meets its cloud copy, as the sync merges them: each sum that
/// `copy`, the copy as stored, holds is its value there plus the shelf's change; anything else is what `current`, the
/// copy with this device's unsent changes on top, holds, else the shelf's.
Json Merged(const Json& copy, const Json& current, const Json& shelf, const ShelfsChange& change);

/// Winnings, games and each synced currency that either side has, as the question shows them.
std::vector<kivra::ProgressLine> ProgressLines(const Json& guest, const Json& account);

}  // namespace app
