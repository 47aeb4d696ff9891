#pragma once

#include <vector>

#include "core/singleton.h"

/// Keeps the nodes of exactly one game mode active.
class GameModeChanger final : public kivra::SingletonMono<GameModeChanger> {
 public:
  /// The rounds mode's roots.
  std::vector<Ref<Node>> quendelGameObjects;
  /// The board-and-case mode's roots.
  std::vector<Ref<Node>> brevanoGameObjects;

  void ChangeToQuendel();
  void ChangeToBrevano();
};
