#pragma once

#include <string>

#include "engine/prelude.h"

namespace kit {

/// A line that shows for a moment above everything and takes no taps. It may be a "TXT_" key. Lines stack up.
void ShowToast(std::string message);

/// A bubble beside `target` that any tap dismisses. Both texts may be "TXT_" keys.
void ShowTooltip(Node& target, std::string title, std::string description);

/// Answers the requests about currencies, items and chests with that bubble, for the rest of the run. The reward
/// templates call this; calling it again does nothing.
void AnswerRewardTooltips();

}  // namespace kit
