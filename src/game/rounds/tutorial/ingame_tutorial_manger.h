#pragma once

#include <array>
#include <vector>

#include "core/singleton.h"
#include "engine/render/image.h"

/// Holds the pages of the three first-play tutorials for the `TutorialDialog`.
class IngameTutorialManger final : public kivra::SingletonMono<IngameTutorialManger> {
 public:
  /// One round's pages and their progress dots, under one group.
  struct Tutorial {
    Ref<Node> group;
    std::vector<Ref<Node>> pages;
    std::vector<Ref<Image>> dots;
  };

  std::array<Tutorial, 3> rounds;
  /// The backdrop, which is active while a tutorial is open.
  Ref<Node> tutPnl;
};
