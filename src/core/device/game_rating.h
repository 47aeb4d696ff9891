#pragma once

#include "core/singleton.h"

/// Shows the store's rating sheet and, if that went well, the store's page too. An error ends it silently.
class GameRating final : public kivra::SingletonMono<GameRating> {
 public:
  static void Show() { Ins()->Show_Internal(); }
  Routine Show_Internal();
};
