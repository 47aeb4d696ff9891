#pragma once

#include "ui/widgets/badge.h"

namespace kivra {

/// A package of the group is free to take.
class IAPGroupObserver final : public UINotify::Observer {
 public:
  using Observer::Observer;

  BaseUserData& Document() const override;
  Scopes WatchedScopes() const override { return {badge.iapGroupId.ToString()}; }
  bool IsPending() const override;
};

/// An offer of the shop is free to take.
class ShopObserver final : public UINotify::Observer {
 public:
  using Observer::Observer;

  BaseUserData& Document() const override;
  Scopes WatchedScopes() const override { return {badge.shopId.ToString()}; }
  bool IsPending() const override;
};

}  // namespace kivra
