/*
 * Keeps the player's state of one store package and settles what it will grant. Activation fixes
 * the product id, the promotion's end, the bundle and the random items, while a refresh settles
 * only the rewards again. Until a bundle has been settled, the first one of the group's layer or
 * of the definition stands in for it.
 */
#include "store/packages/in_store_package.h"

#include "definitions/items/item_asset.h"
#include "store/packages/user_store.h"

namespace kivra {
namespace {

constexpr double kSecondsPerMinute = 60;

/// A table that gives nothing now is left to be rolled at the grant.
void FixRandomItem(ItemReward& reward) {
  if (reward.type != ItemRewardType::Random) return;
  const auto table = ItemAsset::Require().FindRandomDetail(reward.contentId);
  const auto rolled = table ? table->DoRandom() : nullptr;
  if (!rolled) return Log::Warning("Random table {} gave no item for a store package", reward.contentId);
  reward.type = ItemRewardType::Specific;
  reward.contentId = rolled->contentId;
}

}  // namespace

InStorePackage::InStorePackage(const IAPPackage& definition) : DataObject(definition), quantity(definition.quantity) {
  if (definition.activeOnLoad) Activate();
}

std::shared_ptr<IAPPackage> InStorePackage::GetDetail() const { return IAPPackageAsset::Require().Find(detailId); }

std::shared_ptr<InStorePackageGroup> InStorePackage::Group() const { return UserStore::Ins()->FindGroup(GroupId()); }

bool InStorePackage::DoublesNextBuy() const {
  const auto group = Group();
  // The group turns the offer on, but the count is the package's own: its first UpdateBuy ends the
  // doubling for this package alone.
  return group && group->Detail()->x2FirstBuy && purchaseCount == 0;
}

const std::string& InStorePackage::AvailableProductId() const {
  return InPromotion() ? Detail()->promotionProductId : originProductId;
}

bool InStorePackage::Activate() {
  // Sets the flag and tests its old value in one step, so a repeated call neither restarts the
  // promotion nor draws the rewards again.
  if (std::exchange(active, true)) return false;
  OnLoadProductId();
  if (Detail()->promotedOnActive) {
    // The duration is in minutes: 90 becomes 5400 seconds.
    promotionEndTime = Calendar::Now().AddSeconds(Detail()->promotionDuration * kSecondsPerMinute);
  }
  // The bundle comes first, because the random items are then rolled inside it.
  UpdateMultiRewards();
  RandomItemOnActive();
  return true;
}

void InStorePackage::UpdateBuy() {
  ++purchaseCount;
  // A stock of -1 stays -1, so unlimited packages do not run out, and 0 does not fall to -1 and
  // become unlimited.
  if (quantity > 0) --quantity;
}

void InStorePackage::Restore(bool isActive, int stock, int purchases, DateTime promotionEnd) {
  active = isActive;
  quantity = stock;
  purchaseCount = purchases;
  promotionEndTime = promotionEnd;
  OnLoadProductId();
}

void InStorePackage::Fields(Archive& a) {
  DataObject::Fields(a);
  a("rewardId", rewardId)("active", active)("promotionEndTime", promotionEndTime)("quantity", quantity);
  a("purchaseCount", purchaseCount)("rewards", rewards);
}

// Rewards

const Records<RewardDetail>& InStorePackage::Bundles() const {
  const auto group = Group();
  const Records<::RewardDetail>& bundles = group ? group->GetRewards(*Detail()) : Detail()->rewards;
  // Callers take the first or a random bundle without a check, so an empty list must stop here.
  if (bundles.empty()) throw DataError(Format("The store package {0} has no reward bundle", Detail()->name));
  return bundles;
}

std::shared_ptr<const RewardDetail> InStorePackage::RewardDetail() const {
  return rewards ? rewards : Bundles().front();
}

void InStorePackage::SetRewardId(int newRewardId) {
  // Only the lower bound is applied here; UpdateMultiRewards resets an id that is too high.
  rewardId = std::max(newRewardId, 0);
  UpdateMultiRewards();
  NotifyRewardsChanged();
}

void InStorePackage::RefreshRewards() {
  UpdateMultiRewards();
  RandomItemOnActive();
  NotifyRewardsChanged();
}

void InStorePackage::UpdateMultiRewards() {
  if (!Detail()->useMultiRewards) return;
  const Records<::RewardDetail>& bundles = Bundles();
  const bool atRandom = Detail()->randomMultiRewards;
  // With three bundles the valid ids are 0 to 2, so 3 falls back to 0. A random choice ignores the
  // id.
  if (!atRandom && rewardId >= ListExt::Count(bundles)) {
    Log::Warning("Reward Id {0} is out of range for package {1}, reset to 0", rewardId, Detail()->name);
    rewardId = 0;
  }
  rewards = Clone(*(atRandom ? ListExt::Random(bundles) : bundles.at(rewardId)));
}

void InStorePackage::RandomItemOnActive() {
  if (!Detail()->specifyRandomItem) return;
  // A fresh copy brings back the random entries that an earlier roll turned into specific items,
  // and keeps the shared definition unchanged.
  if (!Detail()->useMultiRewards) rewards = Clone(*Bundles().front());
  for (const auto& item : rewards->items) FixRandomItem(*item);
}

void InStorePackage::NotifyRewardsChanged() const { UserStore::Ins()->DirtyAndNotify({std::to_string(detailId)}); }

}  // namespace kivra
