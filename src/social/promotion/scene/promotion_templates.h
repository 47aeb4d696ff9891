#pragma once

#include "social/promotion/igp_manager.h"
#include "social/promotion/ui_game_selection.h"
#include "ui/kit/kit.h"

// The cross-promotion screens in the shared look.

namespace kit {

inline constexpr Vec2 kGameSelectionSize{1000, 1480};
/// The settings of the promotion video's manager.
inline constexpr const char* kCrossPromotionSettings = "GameAssets/IGPManager";

/// Two cards of the maker's other games, one above the other. Each has the buttons "Store" and "Policy".
kivra::UIGameSelection& AddGameSelection(Node& parent, Place place);

/// The manager of the promotion video, with its hidden panel over all of `canvas`. The panel's buttons are
/// "PlayPromoted" and "Close". Its settings come from `kCrossPromotionSettings`.
IGPManager& AddCrossPromotion(Node& canvas);

}  // namespace kit
