#pragma once

#include <memory>

#include "core/observer_provider.h"
#include "features/collect/anim_config.h"
#include "features/collect/collect_request.h"

namespace kivra {

class BaseUserData;
class SoundyPlayer;
class UICurrency;
class UIUserStat;

/// Sits on a counter and, while enabled, plays the gains that belong to it. They wait while popups are queued.
class CollectHandler : public Component, public IObserver {
 public:
  explicit CollectHandler(CollectType type = CollectType::Currency) : type(type) {}

  const CollectType type;
  /// The first under the node when left empty.
  Ref<AnimConfig> animConfig;
  // Optional: at the start, and at every arrival.
  Ref<SoundyPlayer> startSfx;
  Ref<SoundyPlayer> collectSfx;

  Signal<> OnStart;
  /// When the last unit has arrived.
  Signal<> OnEnd;
  /// At every arrival, with how many have arrived and their share of all.
  Signal<int, float> OnProcess;

  static bool CanPlayCollect();
  /// Takes this handler's waiting requests and plays them.
  virtual void PlayAnim();
  // No request, or none at all, starts nothing.
  void DoPlay(std::shared_ptr<CollectRequest> request);
  void DoPlay(const Records<CollectRequest>& requests);
  void PlayCollect(const CollectRequest& request);
  void HandleCollectingEnd() { OnEnd.Raise(); }

  void OnNotify(Object&, const Scopes&) override { PlayIfAllowed(); }
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnAnimDone(int count, float percent);

 private:
  void PlayIfAllowed();
};

/// Makes a balance count up as its icons arrive. It raises no `OnProcess`.
class CollectCurrencyHandler final : public CollectHandler {
 public:
  CollectCurrencyHandler() : CollectHandler(CollectType::Currency) {}

  Ref<UICurrency> uiCurrency;

  void PlayAnim() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAnimDone(int count, float percent) override;
  void ShowShare(float percent);
};

class CollectItemHandler final : public CollectHandler {
 public:
  CollectItemHandler() : CollectHandler(CollectType::Item) {}

  ItemDefinitionId itemType;

  void PlayAnim() override;
};

class CollectChestKeyHandler final : public CollectHandler {
 public:
  CollectChestKeyHandler() : CollectHandler(CollectType::ChestKey) {}
};

/// Follows a stat and makes the requests for its gains itself.
class CollectStatHandler final : public CollectHandler {
 public:
  CollectStatHandler() : CollectHandler(CollectType::Stat) {}

  /// Optional: counts up as the icons arrive. Its stat, if it has one, replaces `statId`.
  Ref<UIUserStat> uiUserStat;
  UserStatId statId = kNoId;

  void PlayAnim() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAnimDone(int count, float percent) override;
  void OnStatChanged(BaseUserData& profile);
  Task<> RequestInNextFrame(int amount);
  void ShowShare(float percent);

  int currentValue = 0;
  int lastValue = 0;
  int diff = 0;
};

}  // namespace kivra
