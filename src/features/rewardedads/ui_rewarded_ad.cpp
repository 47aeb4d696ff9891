#include "features/rewardedads/ui_rewarded_ad.h"

namespace kivra {
namespace {

/// Between the new count and the reward, on real time.
constexpr float kRewardDelay = 0.5f;

}  // namespace

void UIRewardedAd::SetData(const std::shared_ptr<RewardedAdData>& data) {
  rewardedAdData = data;
  const RewardedAdConfig& offer = *data->Detail();
  if (icon) icon->sprite = offer.icon;
  if (nameText) nameText->SetText(offer.name);
  if (displayNameText) displayNameText->SetText(offer.displayName);
  ShowCount(data->watchAdCount);
  if (watchRequireText) watchRequireText->SetText(std::to_string(offer.watchRequire));
  if (rewards) rewards->SetData(offer.reward);
  uIRewardAdsButton->action = offer.context;
}

void UIRewardedAd::OnEnable() {
  uIRewardAdsButton->onAdsCanceled.Connect(this, &UIRewardedAd::OnAdsCanceled);
  uIRewardAdsButton->onAdsRewarded.Connect(this, &UIRewardedAd::OnAdsRewarded);
}

void UIRewardedAd::OnDisable() {
  uIRewardAdsButton->onAdsCanceled.Clear();
  uIRewardAdsButton->onAdsRewarded.Clear();
}

void UIRewardedAd::OnAdsCanceled() { Log::Info("Ad--- Canceled"); }

// The count grows at once, so that an advertisement watched meanwhile on a fresh row adds to it.
void UIRewardedAd::OnAdsRewarded() {
  Log::Info("Ad--- Rewarded");
  SwitchAdButton(false);
  const auto data = rewardedAdData;
  UserRewards::Ins()->AddWatch(data, valueWatchAds);
  ShowCount(data->watchAdCount);
  SettleAfterTheDelay(*UserRewards::Ins(), data, this);
}

// The wait belongs to the document, so that a row closed in the meantime still pays.
Routine UIRewardedAd::SettleAfterTheDelay(Owner, std::shared_ptr<RewardedAdData> data, Ref<UIRewardedAd> row) {
  co_await RealSeconds(kRewardDelay);
  const int count = UserRewards::Ins()->SettleWatch(data);
  if (!row || row->rewardedAdData != data) co_return;
  row->ShowCount(count);
  row->SwitchAdButton(true);
}

void UIRewardedAd::ShowCount(int count) {
  if (watchCountText) watchCountText->SetText(std::to_string(count));
}

void UIRewardedAd::SwitchAdButton(bool on) {
  uIRewardAdsButton->SetEnabled(on);
  if (!on) uIRewardAdsButton->button->interactable = false;
}

// The group

void UIRewardedAdGroup::OnEnable() {
  if (!containerItem) containerItem = node;
  if (groupId != kNoId) UserRewards::Ins()->Subscribe(this, {groupId.ToString()});
}

void UIRewardedAdGroup::OnDisable() { UserRewards::Ins()->Unsubscribe(this); }

void UIRewardedAdGroup::OnNotify(Object&, const Scopes&) {
  listContainer.SetList(containerItem, UserRewards::Ins()->FindByGroup(groupId));
}

}  // namespace kivra
