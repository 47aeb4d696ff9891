/*
 * Shows offered rewards, one to a `UIReward` row, and lets the info button ask `Tooltip` about the
 * row's current reward. `UIRewardDetail` hands a whole set to its `listContainer`, which calls the
 * `RewardObject` form of `SetData` row by row.
 */
#include "ui/rewards/reward.h"

#include "core/extensions/string_ext.h"
#include "ui/rewards/tooltip.h"

namespace kivra {

void UIReward::OnCreate() {
  if (infoButton) infoButton->onClick.Connect(this, [this] { Tooltip::ShowReward(*this); });
}

void UIReward::SetData(const RewardObject& data) {
  reward = data;
  ShowPicture(reward.Template(), reward.Icon());
  if (nameText) {
    const bool named = !nameTextForStatOnly || reward.type == RewardType::Stat;
    nameText->node->SetActive(named);
    if (named) nameText->SetText(StringExt::ToLocalized(reward.DisplayName()));
  }
  if (amountText) amountText->SetText(Prefixed(reward.AmountString()));
  // Asked at each bind, so a handler that connects later enables the button only at the next
  // `SetData`. A reward of kind `None` leaves the button as it was.
  if (infoButton && reward.type != RewardType::None) infoButton->interactable = Tooltip::IsAnswered(reward.type);
}

void UIReward::SetData(const std::shared_ptr<CurrencyReward>& currencyReward) {
  reward = RewardObject(currencyReward);
  ShowPlainly(reward.DisplayName(), reward.AmountString());
}

void UIReward::SetData(const std::shared_ptr<ItemReward>& itemReward) {
  reward = RewardObject(itemReward);
  // With `prefixX`, an amount of 5 at probability 0.5 reads "x0 ~ x5", and at probability 1 just
  // "x5".
  const std::string from = reward.item->probability < 1 ? Prefixed("0 ~ ") : "";
  ShowPlainly(StringExt::ToLocalized(reward.DisplayName()), from + Prefixed(reward.AmountString()));
}

void UIReward::ShowPlainly(std::string name, std::string amount) {
  // The empty template makes `ShowPicture` use the icon, even for a reward that has a template.
  ShowPicture({}, reward.Icon());
  if (nameText) nameText->SetText(std::move(name));
  if (amountText) amountText->SetText(std::move(amount));
}

const std::vector<Ref<UIReward>>& UIRewardDetail::UIRewards() {
  if (_uiRewards.empty()) _uiRewards = node->GetAllInChildren<UIReward>(Inactive::Include);
  return _uiRewards;
}

// The leading `::` is needed, since within the class `RewardDetail` names the getter. Null binds
// an empty list, which hides the rows but keeps the first as the source of new ones.
void UIRewardDetail::SetData(std::shared_ptr<const ::RewardDetail> detail) {
  rewardDetail = std::move(detail);
  listContainer.SetList(node, rewardDetail ? rewardDetail->Rewards() : std::vector<RewardObject>());
}

void UIRewardDetail::SetData(std::vector<RewardObject> rewards) {
  SetData(std::make_shared<::RewardDetail>(std::move(rewards)));
}

}  // namespace kivra
