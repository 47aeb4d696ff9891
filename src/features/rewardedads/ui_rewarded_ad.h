#pragma once

#include <memory>

#include "ads/widgets/ui_reward_ads_button.h"
#include "core/observer_provider.h"
#include "definitions/typed_ids.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/routines/routine.h"
#include "features/rewardedads/user_rewards.h"
#include "ui/list_binder.h"
#include "ui/rewards/reward.h"

namespace kivra {

/// One watch-N-advertisements offer, with the button that shows the next advertisement.
class UIRewardedAd : public BaseUIData<std::shared_ptr<RewardedAdData>> {
 public:
  Ref<Image> icon;
  Ref<Text> nameText;
  Ref<Text> displayNameText;
  Ref<Text> watchCountText;
  Ref<Text> watchRequireText;
  Ref<UIRewardDetail> rewards;
  Ref<ads::UIRewardAdsButton> uIRewardAdsButton;
  /// Added to the count for each advertisement watched.
  int valueWatchAds = 1;

  void SetData(const std::shared_ptr<RewardedAdData>& data) override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnAdsCanceled();
  virtual void OnAdsRewarded();

 private:
  static Routine SettleAfterTheDelay(Owner document, std::shared_ptr<RewardedAdData> data, Ref<UIRewardedAd> row);
  void ShowCount(int count);
  void SwitchAdButton(bool on);

  std::shared_ptr<RewardedAdData> rewardedAdData;
};

/// The offers of one group. Without a group id it shows nothing.
class UIRewardedAdGroup : public Component, public IObserver {
 public:
  RewardedAdGroupId groupId = kNoId;
  Ref<Text> textTitleGroup;
  /// The component's own node when left empty. It starts with one row made from a template.
  Ref<Node> containerItem;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  UIListContainer<std::shared_ptr<RewardedAdData>, UIRewardedAd> listContainer;
};

}  // namespace kivra
