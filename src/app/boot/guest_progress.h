#pragma once

#include <vector>

#include "engine/prelude.h"
#include "ui/signin/progress_choice_popup.h"

namespace app {

/// What a guest would give up by taking the progress of the account whose cloud copy holds `account`: their winnings,
/// their games and each currency that either side has.
std::vector<kivra::ProgressLine> DescribeGuestProgress(const Json& account);

}  // namespace app
