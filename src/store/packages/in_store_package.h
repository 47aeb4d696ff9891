#pragma once

#include <memory>
#include <string>

#include "definitions/catalogues/iap_package_asset.h"
#include "playerdata/data_object.h"

namespace kivra {

class InStorePackageGroup;

/// A package as it is offered to this player.
class InStorePackage final : public DataObject<IAPPackage> {
 public:
  /// For loading.
  InStorePackage() = default;
  /// The player must have its group.
  explicit InStorePackage(const IAPPackage& definition);

  int GroupId() const { return Detail()->groupId; }
  std::shared_ptr<InStorePackageGroup> Group() const;
  float EffectiveValue() const { return Detail()->effectiveValue; }

  bool Active() const { return active; }
  /// -1 for no limit.
  int Quantity() const { return quantity; }
  int PurchaseCount() const { return purchaseCount; }
  bool OutStock() const { return quantity == 0; }
  bool Available() const { return active && !OutStock(); }
  /// The next purchase grants twice.
  bool DoublesNextBuy() const;

  DateTime PromotionEndTime() const { return promotionEndTime; }
  bool InPromotion() const { return promotionEndTime > Calendar::Now(); }
  double PromotionLastSeconds() const { return promotionEndTime.SecondsSince(Calendar::Now()); }

  const std::string& OriginProductId() const { return originProductId; }
  /// What a purchase buys now.
  const std::string& AvailableProductId() const;

  std::string RewardId() const { return std::to_string(rewardId); }
  /// What is shown and granted.
  std::shared_ptr<const ::RewardDetail> RewardDetail() const;

  /// Starts the promotion and settles the rewards. False when the package is active already.
  bool Activate();
  /// Takes the package off the shelf; what activation settled stays.
  void Deactivate() { active = false; }
  void OnLoadProductId() { originProductId = Detail()->ProductId(); }
  void UpdateBuy();
  /// Chooses among alternative bundles.
  void SetRewardId(int newRewardId);
  /// Settles the rewards anew.
  void RefreshRewards();
  /// Takes over what another device has recorded, and tells nobody.
  void Restore(bool isActive, int stock, int purchases, DateTime promotionEnd);

  void Fields(Archive& a) override;

 private:
  std::shared_ptr<IAPPackage> GetDetail() const override;
  const Records<::RewardDetail>& Bundles() const;
  void UpdateMultiRewards();
  void RandomItemOnActive();
  void NotifyRewardsChanged() const;

  int rewardId = 0;
  bool active = false;
  DateTime promotionEndTime = Calendar::Today().AddDays(-1);
  int quantity = -1;
  int purchaseCount = 0;
  /// The package's own copy, once a bundle has been chosen or its random items drawn.
  std::shared_ptr<::RewardDetail> rewards;
  std::string originProductId;
};

}  // namespace kivra
