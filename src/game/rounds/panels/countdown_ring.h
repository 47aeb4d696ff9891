#pragma once

#include "engine/prelude.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

/// The seconds left to answer, inside a ring that runs down with them.
class CountdownRing final : public Component {
 public:
  Ref<Text> txtTime;
  Ref<Image> ring;

  void Show(float secondsLeft, float secondsInAll);
};
