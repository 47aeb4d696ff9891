#pragma once

#include <string_view>

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "engine/render/text.h"

/// How one of the board's slots shows its worth and the balls that land in it.
class MoneySlot final : public Component {
 public:
  /// The face at rest, with `worth` on it.
  Ref<Image> moneySpriteOnBar;
  Ref<Text> worth;
  /// The bar that rises in the colour of a drop, and the text that shows over it.
  Ref<Image> statusMask;
  Ref<Text> txtMoneyOnBar;
  /// The mark of a landing.
  Ref<Image> dropBottomMask;
  Ref<ParticleEmitter> sparks;

  /// `text` is an entry of the money tables, such as "5K".
  void Dress(Sprite face, std::string_view text);
  /// Back to the face alone.
  void Clear();

  /// Raises the bar in place of the face.
  void RaiseStatus(Sprite bar);
  /// Shows the text, and takes it from one colour to another.
  void RevealText(Color from, Color to);
  void PopText();
};
