#pragma once

#include <optional>

#include "engine/prelude.h"

/// A hole through which balls drop onto the board.
class Slot final : public Component {
 public:
  Ref<Node> slotSprite;

  void CacheBaseLocalScale() {
    if (!baseLocalScale) baseLocalScale = slotSprite->Scale();
  }

  void SetHighlightMultiplier(float multiplier) {
    CacheBaseLocalScale();
    slotSprite->SetScale(*baseLocalScale * multiplier);
  }

 private:
  std::optional<Vec2> baseLocalScale;
};
