#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

/// A pooled label such as "+$ 1,250" that floats away and gives itself back.
class UIMoneyTooltip final : public Component {
 public:
  /// In the world.
  struct Flight {
    Vec2 spawnPosition{0};
    Vec2 spawnScale{1};
    /// Straight down when it is zero.
    Vec2 moveDirection{0};
    float moveDistance = 0;
    float duration = 0;
    Ref<Node> parent;
    /// Above 0, the label stays after its move and counts down to 0. Otherwise it fades as it moves.
    float holdAndCountDuration = -1;
    bool showMoneyImage = false;
  };

  Ref<Image> moneyImage;
  Ref<Text> amountText;

  void ShowTooltip(int amount, const Flight& flight);
  /// 0 keeps the sign and colour of the amount before it, and has no sign when it comes first.
  void SetAmountText(int amount);
  void ResetVisualState() { node->alpha = 1; }

  void OnDisable() override { tooltipSequence.Kill(); }

 private:
  Tween tooltipSequence;
  /// Of the latest amount that was not 0. None before the first.
  std::string lastSign;
};
