#pragma once

#include "ui/widgets/badge.h"

namespace kivra {

/// A level reward of the season pass waits, free or premium.
class BattlePassObserver final : public UINotify::Observer {
 public:
  using Observer::Observer;

  BaseUserData& Document() const override;
  bool IsPending() const override;
};

}  // namespace kivra
