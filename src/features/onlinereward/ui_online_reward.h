#pragma once

#include <memory>

#include "core/observer_provider.h"
#include "engine/widgets/button.h"
#include "engine/widgets/localized_text.h"
#include "features/onlinereward/online_reward.h"
#include "ui/list_binder.h"
#include "ui/rewards/reward.h"
#include "ui/widgets/count_down.h"

namespace kivra {

/// Shows the first reward of the slot's set, or none.
void ShowFirstReward(UIRewardDetail& widget, const OnlineReward& slot);

/// The home-screen way to the day's online rewards: it counts down to the next one and claims it once it is ready.
class UIOnlineRewardButton : public Component, public IObserver {
 public:
  /// That of its own node when left empty.
  Ref<Button> button;
  Ref<UICountDownTime> countDownTime;
  Ref<UIRewardDetail> reward;
  /// Shown while a reward is ready.
  Ref<Node> highlightNode;

  /// The next slot's requirement.
  double MaxSeconds = 0;
  /// The first slot that is not claimed.
  std::shared_ptr<OnlineReward> nextOnlineReward;

  void OnNotify(Object& data, const Scopes& scopes) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 protected:
  /// A press before the reward is ready, and the day's first ready press. Empty here.
  virtual void HandleOnClick() {}

 private:
  bool Ready() const;
  void OnPressed();
  void ShowReady(bool ready);
};

/// One slot of the day's ladder.
class UIOnlineReward : public BaseUIData<std::shared_ptr<OnlineReward>> {
 public:
  Ref<Button> button;
  Ref<Node> receivedNode;
  Ref<Node> highlightNode;
  Ref<Text> minuteText;
  Ref<UIRewardDetail> reward;
  Ref<UICountDownTime> countDownTime;
  Signal<UIOnlineReward&> OnClick;

  /// The slot shown.
  const std::shared_ptr<kivra::OnlineReward>& Slot() const { return onlineReward; }
  void SetData(const std::shared_ptr<kivra::OnlineReward>& slot) override;
  void SetHighlight(bool highlight) { highlightNode->SetActive(highlight); }
  /// The count-down shows only for a time above 0.
  void SetRemainingTime(double seconds);
  void SetCanClaim(bool canClaim) { button->interactable = canClaim; }

  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEndCountdown();

  std::shared_ptr<kivra::OnlineReward> onlineReward;
  Ref<LocalizedText> minuteParams;
  bool paramsLookedUp = false;
};

/// The day's ladder, with the time to its next rebuild. What a slot's click does is up to the screen.
class UIOnlineRewardController : public Component, public IObserver {
 public:
  /// To the next daily rebuild.
  Ref<UICountDownTime> refreshTime;
  /// The parent of the slots: the component's own node when left empty. It starts with one slot made from a template.
  Ref<Node> rect;
  Signal<UIOnlineReward&> OnOnlineRewardClicked;

  void OnNotify(Object& data, const Scopes& scopes) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  UIListContainer<std::shared_ptr<OnlineReward>, UIOnlineReward> listContainer;
};

}  // namespace kivra
