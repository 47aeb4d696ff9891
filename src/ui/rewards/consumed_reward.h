#pragma once

#include <memory>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "playerdata/consumed_rewards.h"
#include "ui/list_binder.h"

namespace kivra {

/// One thing that the player has received. Every part is optional.
class UIConsumedReward : public BaseUIData<std::shared_ptr<ConsumedReward>> {
 public:
  Ref<Text> nameText;
  Ref<Text> amountText;
  Ref<Image> icon;
  /// Holds nothing but the instance of the reward's template.
  Ref<Node> prefabContainer;

  Ref<Node> RewardPrefab() const { return rewardPrefab; }
  const std::shared_ptr<ConsumedReward>& RewardResult() const { return rewardResult; }
  void SetData(const std::shared_ptr<ConsumedReward>& result) override;

 private:
  Ref<Node> rewardPrefab;
  std::shared_ptr<ConsumedReward> rewardResult;
};

/// All that one grant gave, on the `UIConsumedReward` rows under its node.
class UIConsumedRewards : public Component {
 public:
  UIListContainer<std::shared_ptr<ConsumedReward>, UIConsumedReward> listContainer;

  /// The rows that were there at the first call.
  const std::vector<Ref<UIConsumedReward>>& UIRewards();
  const ConsumedRewards& RewardResults() const { return rewardResults; }
  void SetData(ConsumedRewards results);

 private:
  std::vector<Ref<UIConsumedReward>> _uiRewards;
  ConsumedRewards rewardResults;
};

}  // namespace kivra
