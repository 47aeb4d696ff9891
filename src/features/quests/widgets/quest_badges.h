#pragma once

#include "ui/widgets/badge.h"

namespace kivra {

/// An achievement of the group can be claimed.
class AchievementGroupObserver final : public UINotify::Observer {
 public:
  using Observer::Observer;

  BaseUserData& Document() const override;
  Scopes WatchedScopes() const override { return {badge.achievementGroupId.ToString()}; }
  bool IsPending() const override;
};

/// A quest or a milestone of the group can be claimed.
class QuestGroupObserver final : public UINotify::Observer {
 public:
  using Observer::Observer;

  BaseUserData& Document() const override;
  Scopes WatchedScopes() const override { return {badge.questGroupId.ToString()}; }
  bool IsPending() const override;
};

/// The quest can be claimed.
class QuestObserver final : public UINotify::Observer {
 public:
  using Observer::Observer;

  BaseUserData& Document() const override;
  Scopes WatchedScopes() const override;
  bool IsPending() const override;
};

}  // namespace kivra
