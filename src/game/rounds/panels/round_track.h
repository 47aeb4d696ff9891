#pragma once

#include <vector>

#include "engine/prelude.h"

/// The three rounds in a row, with the present one lit.
class RoundTrack final : public Component {
 public:
  std::vector<Ref<Node>> stops;
  /// It makes way while any of these shows.
  std::vector<Ref<Node>> rivals;

  void Show(int round);

  void OnLateFrame() override;
};
