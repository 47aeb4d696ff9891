#pragma once

#include <memory>
#include <vector>

#include "definitions/rewards/reward_detail.h"
#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "ui/list_binder.h"
#include "ui/rewards/reward_picture.h"

namespace kivra {

/// One reward that content offers. Every part is optional.
class UIReward : public BaseUIData<RewardObject>, public RewardPicture {
 public:
  Ref<Text> nameText;
  Ref<Text> amountText;
  /// Asks for a tooltip. Interactable only while somebody answers for the reward's kind.
  Ref<Button> infoButton;
  /// Puts "x" before the amount.
  bool prefixX = false;
  bool nameTextForStatOnly = false;

  const RewardObject& Reward() const { return reward; }
  void SetData(const RewardObject& data) override;
  /// The name untranslated, and the amount without "x".
  virtual void SetData(const std::shared_ptr<CurrencyReward>& currencyReward);
  /// The amount of an item that is not certain reads as a range from 0.
  virtual void SetData(const std::shared_ptr<ItemReward>& itemReward);

  void OnCreate() override;

 private:
  std::string Prefixed(const std::string& amount) const { return prefixX ? "x" + amount : amount; }
  void ShowPlainly(std::string name, std::string amount);

  RewardObject reward;
};

/// A whole set of rewards, on the `UIReward` rows under its node.
class UIRewardDetail : public Component {
 public:
  UIListContainer<RewardObject, UIReward> listContainer;

  /// The rows that were there at the first call.
  const std::vector<Ref<UIReward>>& UIRewards();
  const std::shared_ptr<const ::RewardDetail>& RewardDetail() const { return rewardDetail; }

  /// Null shows no reward.
  virtual void SetData(std::shared_ptr<const ::RewardDetail> detail);
  virtual void SetData(std::vector<RewardObject> rewards);

 private:
  std::vector<Ref<UIReward>> _uiRewards;
  std::shared_ptr<const ::RewardDetail> rewardDetail;
};

}  // namespace kivra
