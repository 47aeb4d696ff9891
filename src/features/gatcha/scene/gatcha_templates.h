#pragma once

#include "features/gatcha/ui_gatcha_button.h"
#include "features/gatcha/ui_lucky_boxes.h"
#include "features/gatcha/ui_spin.h"
#include "ui/kit/kit.h"

// The games of chance in the shared look.

namespace kit {

/// Of both screens.
inline constexpr Vec2 kGatchaScreenSize{1000, 1360};

/// A wheel of eight segments over its point track and the buttons "Spin", "MultiSpin" and "AdSpin".
kivra::UISpin& AddSpinScreen(Node& parent, Vec2 position);
/// Three boxes to a row, each with a button "Open".
kivra::UILuckyBoxesController& AddLuckyBoxesScreen(Node& parent, Vec2 position);

/// A tile, 260 x 260, that shows the present game over its time left.
kivra::UIGatchaButton& AddGatchaButton(Node& parent, Vec2 position);

}  // namespace kit
