#pragma once

#include <vector>

#include "engine/prelude.h"

/// The three rounds in a row, with the present one lit. It stands where the answer plates go, and makes way for them.
class RoundTrack final : public Component {
 public:
  std::vector<Ref<Node>> stops;
  Ref<Node> plates;

  void Show(int round);

  void OnLateFrame() override { node->alpha = plates->IsActiveSelf() ? 0 : 1; }
};
