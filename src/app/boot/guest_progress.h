#pragma once

#include <vector>

#include "engine/prelude.h"
#include "ui/signin/progress_choice_popup.h"

namespace app {

/// A guest's progress on this device beside an account's in its cloud copy.
struct ProgressComparison {
  /// Their winnings, their games and each currency that either side has.
  std::vector<kivra::ProgressLine> lines;
  /// Some line of the side is away from where a new player starts. The account has progress too where it holds
  /// items, chest keys, purchases or a VIP.
  bool guestHasProgress = false;
  bool accountHasProgress = false;
};

/// `account` is the content of the account's cloud copy, null when it has none that can be read.
ProgressComparison CompareGuestProgress(const Json& account);

}  // namespace app
