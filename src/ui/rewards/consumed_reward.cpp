/*
 * Fills rows with what one grant gave: `UIConsumedRewards` keeps the results, and its
 * `listContainer` calls `SetData` on a row for each. Rows are reused, so `SetData` has to replace
 * what the record before left behind.
 */
#include "ui/rewards/consumed_reward.h"

#include "core/extensions/number_ext.h"
#include "core/extensions/scene_object_ext.h"
#include "ui/text_binding.h"

namespace kivra {
namespace {

constexpr int kAmountDigits = 6;

int AmountOf(const ConsumedReward& result) {
  // A stat reward carries its number in `Value`, any other in `Amount`.
  const auto* stat = dynamic_cast<const StatConsumedReward*>(&result);
  return stat ? stat->Value : result.Amount;
}

}  // namespace

void UIConsumedReward::SetData(const std::shared_ptr<ConsumedReward>& result) {
  rewardResult = result;
  SetTermOrText(nameText, result->Name);
  if (amountText) amountText->SetText("x" + NumberExt::ToShortString(AmountOf(*result), kAmountDigits));
  const bool showsPrefab = prefabContainer && result->Template;
  if (icon) {
    icon->sprite = result->Icon;
    // Without a sprite an image is a solid block.
    icon->SetEnabled(result->Icon && !showsPrefab);
  }
  // Emptied even when the new reward has no template, or a reused row would go on showing the last
  // one's.
  if (prefabContainer) SceneObjectExt::RemoveAllChildren(*prefabContainer);
  if (showsPrefab) rewardPrefab = result->Template.Instantiate(prefabContainer).SetPosition(Vec2(0));
}

const std::vector<Ref<UIConsumedReward>>& UIConsumedRewards::UIRewards() {
  // Searches again only while nothing has been found; rows made later are not added.
  if (_uiRewards.empty()) _uiRewards = node->GetAllInChildren<UIConsumedReward>(Inactive::Include);
  return _uiRewards;
}

void UIConsumedRewards::SetData(ConsumedRewards results) {
  rewardResults = std::move(results);
  listContainer.SetList(node, rewardResults.list);
}

}  // namespace kivra
