#pragma once

#include <functional>
#include <memory>

#include "core/observer_provider.h"
#include "definitions/typed_ids.h"

namespace kivra {

class BaseUserData;

enum class NotifyType { Achievement, QuestGroup, BattlePass, IAP, Shop, Quest };

/// A badge: keeps its node active exactly while something waits for the player. The node must start active.
///
/// The systems that own the documents bring the kinds: `UINotify::Register<ShopObserver>(NotifyType::Shop)`.
class UINotify : public Component {
 public:
  /// The condition of one kind, for one badge. It goes with the badge.
  class Observer : public Object, public IObserver {
   public:
    explicit Observer(UINotify& badge) : badge(badge) {}

    virtual BaseUserData& Document() const = 0;
    /// None hears the notifications that carry no scope.
    virtual Scopes WatchedScopes() const { return {}; }
    virtual bool IsPending() const = 0;

    void OnNotify(Object& data, const Scopes& scopes) override;

   protected:
    UINotify& badge;
  };

  NotifyType notify = NotifyType::Achievement;
  // Only the one that suits `notify` is read.
  AchievementGroupId achievementGroupId;
  QuestGroupId questGroupId;
  ShopId shopId;
  IAPGroupId iapGroupId;
  QuestId questId;

  /// For this run of the application. A badge of a kind that nobody has registered logs an error and hides.
  template <std::derived_from<Observer> Kind>
  static void Register(NotifyType type) {
    Register(type, [](UINotify& badge) { return std::make_unique<Kind>(badge); });
  }

  void OnFirstFrame() override;

 private:
  using Factory = std::function<std::unique_ptr<Observer>(UINotify&)>;

  static void Register(NotifyType type, Factory make);

  inline static AppLocal<OrderedMap<NotifyType, Factory>> kinds;
  std::unique_ptr<Observer> observer;
};

}  // namespace kivra
